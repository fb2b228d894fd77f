#include "MemoryRecordset.h"

#include "controls/ControlError.h"
#include "controls/PropertyBag.h"
#include "controls/tvxOwnerLBox1.h"
#include "system/systemColors.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QList<QVariantMap> someTowns()
{
    return MemoryRecordset::towns({{1000, "BOURG EN BRESSE", "Ain"},
                                   {1090, "AMAREINS", "Ain"},
                                   {35400, "SAINT MALO", "Ille-et-Vilaine"},
                                   {75001, "PARIS", "Paris"},
                                   {97400, "ST DENIS", "La Réunion"}});
}

QList<QVariantMap> manyTowns(int count)
{
    QList<QVariantMap> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows << QVariantMap{{"CP", i}, {"Ville", QStringLiteral("VILLE %1").arg(i)}, {"Département", "Ain"}};
    return rows;
}

// A shown window holding the list as the postal-code window places it.
struct ListFixture
{
    QWidget top;
    tvxOwnerLBox1* list = new tvxOwnerLBox1(&top);
    std::shared_ptr<MemoryRecordset> rows;
    QStringList events;

    explicit ListFixture(QList<QVariantMap> data = someTowns())
    {
        top.resize(560, 260);
        list->setGeometry(8, 8, 529, 225);
        QObject::connect(list, &tvxOwnerLBox1::Click, [this] { events << "Click"; });
        QObject::connect(list, &tvxOwnerLBox1::DblClick, [this] { events << "DblClick"; });
        QObject::connect(list, &tvxOwnerLBox1::Scroll, [this] { events << "Scroll"; });
        QObject::connect(list, &tvxOwnerLBox1::MouseDown, [this](int b, float x, float y) {
            events << QStringLiteral("MouseDown %1 %2 %3").arg(b).arg(x).arg(y);
        });
        QObject::connect(list, &tvxOwnerLBox1::MouseUp, [this](int b, float x, float y) {
            events << QStringLiteral("MouseUp %1 %2 %3").arg(b).arg(x).arg(y);
        });
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
        setRows(std::move(data));
    }
    void setRows(QList<QVariantMap> data)
    {
        rows = std::make_shared<MemoryRecordset>(std::move(data));
        list->setItems(rows);
    }
    QTableView* window() const { return list->hwnd(); }
    QWidget* client() const { return window()->viewport(); }
    // The control as drawn, in its own coordinates.
    QImage image() const { return list->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    int rowTop(int row) const { return list->tvxHC->height() + row * list->ItemHeight(); }
    // How wide the rows are, which the horizontal bar scrolls across.
    int horizontalExtent() const { return window()->horizontalHeader()->length(); }
};

QColor system(int index)
{
    return QColor::fromRgb(systemColors::toArgb(systemColors::color(index).value_or(0)));
}

// The left and right ends of the dark pixels (text) of a row between two x,
// leaving out the row's last line, where its separator lies; {-1, -1} for none.
std::pair<int, int> ink(const QImage& image, int top, int height, int from, int to)
{
    int left = -1, right = -1;
    for (int y = top; y < top + height - 1; ++y)
        for (int x = from; x < to && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

} // namespace

TEST(tvxOwnerLBox1, ARowIsDrawnFromItsRecordInTheHeadersColumns)
{
    ListFixture f;
    EXPECT_EQ(f.list->ItemCount(), 5);
    EXPECT_EQ(f.list->tvxHC->ColumnCount(), 3);
    EXPECT_EQ(f.list->tvxHC->width(), 520);
    const QImage image = f.image();
    const int top = f.rowTop(0);
    const int height = f.list->ItemHeight();
    const QFontMetrics fm(f.list->font());

    // "01000 ": five digits, right-aligned against the column's edge with
    // its trailing space between them.
    const auto [codeLeft, codeRight] = ink(image, top, height, 0, 70);
    const int digits = fm.horizontalAdvance(QStringLiteral("01000"));
    const int space = fm.horizontalAdvance(u' ');
    EXPECT_NEAR(codeRight, 70 - space, 3);
    EXPECT_NEAR(codeRight - codeLeft, digits, 3);
    // The town 2 pixels into its column, the département into its own.
    EXPECT_NEAR(ink(image, top, height, 70, 370).first, 72, 2);
    EXPECT_NEAR(ink(image, top, height, 370, 520).first, 372, 2);
    // Separators: under the row, and on the right of each column.
    EXPECT_EQ(image.pixelColor(300, top + height - 1), system(systemColors::ButtonShadow));
    for (int edge : {69, 369, 519})
        EXPECT_EQ(image.pixelColor(edge, top + height / 2), system(systemColors::Light3D)) << edge;
    EXPECT_EQ(image.pixelColor(200, top + 1), system(systemColors::Window));
    // Only the rows there are, and only as they were asked to be drawn.
    EXPECT_EQ(ink(image, f.rowTop(5), height, 0, 520).first, -1);
    EXPECT_EQ(f.rows->visited.mid(f.rows->visited.size() - 5), (QList<int>{0, 1, 2, 3, 4}));
}

TEST(tvxOwnerLBox1, TheSelectedRowIsHighlighted)
{
    ListFixture f;
    f.list->setSelected(3, true);
    EXPECT_EQ(f.list->ListIndex(), 3);
    const QImage image = f.image();
    const int top = f.rowTop(3);
    EXPECT_EQ(image.pixelColor(200, top + 1), system(systemColors::Highlight));
    EXPECT_EQ(image.pixelColor(200, f.rowTop(2) + 1), system(systemColors::Window));
    // Its text in the highlight's text colour, not the window's.
    bool highlightText = false;
    for (int y = top; y < top + f.list->ItemHeight() - 1; ++y)
        for (int x = 72; x < 200; ++x)
            highlightText |= image.pixelColor(x, y) == system(systemColors::HighlightText);
    EXPECT_TRUE(highlightText);

    // With the focus, the current row gets a dotted frame.
    f.top.activateWindow();
    f.list->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.top));
    const QImage focused = f.image();
    const QColor dots[] = {system(systemColors::Highlight), system(systemColors::HighlightText)};
    const bool phase = focused.pixelColor(0, top) == dots[1];
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(focused.pixelColor(x, top), dots[(x + phase) % 2]) << x;
}

TEST(tvxOwnerLBox1, WideningAColumnWidensTheRowsTheHeaderAndTheScrolling)
{
    ListFixture f;
    EXPECT_EQ(f.horizontalExtent(), 520);
    // The user drags the divider after "Ville" 50 pixels to the right.
    QWidget* header = f.list->tvxHC->headerView()->viewport();
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(370, 8));
    QTest::mouseMove(header, QPoint(400, 8));
    QTest::mouseMove(header, QPoint(420, 8));
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(420, 8));

    EXPECT_EQ(f.list->tvxHC->ColumnWidth(1), 350);
    EXPECT_EQ(f.list->tvxHC->width(), 570);
    EXPECT_EQ(f.horizontalExtent(), 570);
    QApplication::processEvents();
    EXPECT_NEAR(ink(f.image(), f.rowTop(0), f.list->ItemHeight(), 370, 560).first, 422, 2);
}

TEST(tvxOwnerLBox1, TheHeaderFollowsTheRowsScrolledSideways)
{
    ListFixture f;
    // Narrower than its columns.
    f.list->resize(400, 225);
    const auto scrollTo = [&](int x) { f.window()->horizontalScrollBar()->setValue(x); };
    scrollTo(40);
    EXPECT_EQ(f.list->tvxHC->x(), -40);
    // The rows moved with it.
    EXPECT_NEAR(ink(f.image(), f.rowTop(0), f.list->ItemHeight(), 30, 200).first, 72 - 40, 2);
    scrollTo(0);
    EXPECT_EQ(f.list->tvxHC->x(), 0);
}

TEST(tvxOwnerLBox1, MouseButtonsAndClicksAreReportedInTheControlsCoordinates)
{
    ListFixture f;
    const int header = f.list->tvxHC->height();
    QTest::mouseClick(f.client(), Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseClick(f.client(), Qt::RightButton, {}, QPoint(30, 40));
    // The list handles the press (and reports the new selection) before the
    // control does; the right button selects nothing.
    EXPECT_EQ(f.events, (QStringList{"Click", QStringLiteral("MouseDown 1 10 %1").arg(5 + header),
                                     QStringLiteral("MouseUp 1 10 %1").arg(5 + header),
                                     QStringLiteral("MouseDown 2 30 %1").arg(40 + header),
                                     QStringLiteral("MouseUp 2 30 %1").arg(40 + header)}));
    EXPECT_EQ(f.list->ListIndex(), 0);

    f.events.clear();
    const QPoint second(10, f.list->ItemHeight() + 3);
    QTest::mouseClick(f.client(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(f.client(), Qt::LeftButton, {}, second);
    QTest::mouseRelease(f.client(), Qt::LeftButton, {}, second);
    EXPECT_TRUE(f.events.contains("Click"));
    EXPECT_TRUE(f.events.contains("DblClick"));
    EXPECT_EQ(f.list->ListIndex(), 1);
}

TEST(tvxOwnerLBox1, KeysReachTheHandlersFirstWhoMayChangeThem)
{
    ListFixture f;
    QStringList keys;
    QObject::connect(f.list, &tvxOwnerLBox1::KeyDown, [&](int& code, int&) {
        keys << QStringLiteral("KeyDown %1").arg(code);
        if (code == Qt::Key_Down) // Down becomes End
            code = Qt::Key_End;
    });
    QObject::connect(f.list, &tvxOwnerLBox1::KeyPress, [&](int& ascii) { keys << QStringLiteral("KeyPress %1").arg(ascii); });
    f.top.activateWindow();
    f.list->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.top));
    QTest::keyClick(f.window(), Qt::Key_Home);
    EXPECT_EQ(f.list->ListIndex(), 0);
    QTest::keyClick(f.window(), Qt::Key_Down);
    EXPECT_EQ(f.list->ListIndex(), 4);
    QTest::keyClick(f.window(), Qt::Key_A);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("KeyDown %1").arg(Qt::Key_Home), QStringLiteral("KeyDown %1").arg(Qt::Key_Down),
                                 QStringLiteral("KeyDown %1").arg(Qt::Key_A), "KeyPress 97"}));
}

TEST(tvxOwnerLBox1, HitTestFindsTheRowUnderAPoint)
{
    ListFixture f;
    const int header = f.list->tvxHC->height();
    const int h = f.list->ItemHeight();
    EXPECT_EQ(h, QFontMetrics(QApplication::font()).height() + 1);
    const QList<std::pair<float, int>> cases = {
        {float(header + h + 3), 1},   // inside the second row
        {float(header + h), 0},       // on the edge between the first two: the first
        {float(header), 0},
        {float(header - 1), -1},      // in the header
        {float(header + 5 * h + 2), -1}, // below the last row
    };
    for (const auto& [y, row] : cases)
        EXPECT_EQ(f.list->HitTest(y), row) << y;
    f.list->SetTopIndex(2);
    EXPECT_EQ(f.list->GetTopIndex(), 0); // five rows all fit: nothing to scroll
    f.setRows({});
    EXPECT_EQ(f.list->ItemCount(), 0);
    EXPECT_EQ(f.list->HitTest(float(header + 3)), -1);
}

TEST(tvxOwnerLBox1, ThousandsOfRowsAllShowAndOnlyTheVisibleAreDrawn)
{
    ListFixture f(manyTowns(40000));
    EXPECT_EQ(f.list->ItemCount(), 40000);
    f.rows->visited.clear();
    f.image();
    const int visible = (f.client()->height() + f.list->ItemHeight() - 1) / f.list->ItemHeight();
    EXPECT_LE(f.rows->visited.size(), visible);
    EXPECT_EQ(f.rows->visited.value(0), 0);

    // Scrolled to the end, the last row is there and drawn.
    EXPECT_TRUE(f.list->EnsureVisible(39999));
    EXPECT_EQ(f.list->GetTopIndex(), 40000 - f.client()->height() / f.list->ItemHeight());
    f.rows->visited.clear();
    f.image();
    EXPECT_TRUE(f.rows->visited.contains(39999));
    const int header = f.list->tvxHC->height();
    EXPECT_EQ(f.list->HitTest(float(header + 3)), f.list->GetTopIndex());
    // Its bar's Bottom goes there too.
    f.list->SetTopIndex(0);
    f.window()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(f.list->GetTopIndex(), 40000 - f.client()->height() / f.list->ItemHeight());
    EXPECT_TRUE(f.events.contains("Scroll"));
}

TEST(tvxOwnerLBox1, SelectionFollowsMultiSelect)
{
    ListFixture f;
    f.list->setSelected(3, false);
    EXPECT_EQ(f.list->ListIndex(), 3);
    EXPECT_TRUE(f.list->Selected(3));
    EXPECT_FALSE(f.list->Selected(2));
    EXPECT_FALSE(f.list->Selected(99));
    try {
        f.list->SelectedItemsCount();
        ADD_FAILURE() << "no error";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.number(), 381);
        EXPECT_EQ(e.source(), QStringLiteral("tvxLBox"));
        EXPECT_EQ(e.description(), QStringLiteral("Disponible seulement en mode de sélection multiple."));
    }

    QStringList changed;
    QObject::connect(f.list, &tvxOwnerLBox1::propertyChanged, [&](const QString& name) { changed << name; });
    f.list->setMultiSelect(true);
    EXPECT_EQ(changed, QStringList{"MultiSelect"});
    // A new list: empty until its rows are given again.
    EXPECT_EQ(f.list->ItemCount(), 0);
    EXPECT_EQ(f.window()->model()->rowCount(), 0);
    f.list->setItems(f.rows);
    f.list->setSelected(1, true);
    f.list->setSelected(4, true);
    EXPECT_EQ(f.list->SelectedItemsCount(), 2);
    f.list->setSelected(1, false);
    EXPECT_EQ(f.list->SelectedItemsCount(), 1);
    // Ctrl adds a row clicked to the selection.
    QTest::mouseClick(f.client(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 3));
    EXPECT_EQ(f.list->SelectedItemsCount(), 2);

    PropertyBag bag;
    f.list->writeProperties(bag);
    EXPECT_EQ(bag.contents().keys(), QStringList{"MultiSelect"});
}

TEST(tvxOwnerLBox1, ColoursAreTheControlsOwn)
{
    ListFixture f;
    f.list->setBackColor(0x00FFFF00); // cyan, as 0x00BBGGRR
    f.list->setForeColor(0x000000FF); // red
    QApplication::processEvents();
    const QImage image = f.image();
    EXPECT_EQ(image.pixelColor(200, f.rowTop(0) + 1), QColor(0, 0xFF, 0xFF));
    // Below the last row, the list's own background.
    EXPECT_EQ(image.pixelColor(200, f.rowTop(6)), QColor(0, 0xFF, 0xFF));
    bool red = false;
    for (int y = f.rowTop(0); y < f.rowTop(1) - 1; ++y)
        for (int x = 72; x < 200; ++x)
            red |= image.pixelColor(x, y) == QColor(0xFF, 0, 0);
    EXPECT_TRUE(red);
}

// A screen reader reads the rows cell by cell, under the header's titles,
// and a row is read from its record only when asked for.
TEST(tvxOwnerLBox1, ScreenReadersReadRowsCellsAndColumnTitles)
{
    ListFixture f(manyTowns(40000));
    f.setRows(someTowns());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.window());
    ASSERT_TRUE(list && list->tableInterface());
    QAccessibleTableInterface* table = list->tableInterface();
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->columnCount(), 3);
    f.rows->visited.clear();
    QStringList cells;
    for (int column = 0; column < 3; ++column)
        cells << table->cellAt(2, column)->text(QAccessible::Name);
    EXPECT_EQ(cells, (QStringList{"35400", "SAINT MALO", "Ille-et-Vilaine"}));
    EXPECT_EQ(f.rows->visited, QList<int>{2});
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("01000"));
    QStringList titles;
    for (int column = 0; column < 3; ++column)
        titles << table->columnDescription(column);
    EXPECT_EQ(titles, (QStringList{"Code", "Ville", "Département"}));

    // The row the user picks is the one a reader is told is selected.
    f.list->setSelected(2, true);
    EXPECT_TRUE(table->cellAt(2, 1)->state().selected);
}
