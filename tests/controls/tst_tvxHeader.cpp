/*
 * Tests tvxHeader through HeaderFixture, a shown window with three columns 70, 100 and 80 pixels
 * wide. The fixture writes every header signal into events as text. It can veto width changes
 * through two replaceable predicates, and it notes what the properties read inside the handlers.
 * Column reads and writes, error 381 for absent columns, image lists, style properties, divider
 * and title drags, clicks, the design-host placeholder and the accessible column list are checked
 * in turn. Mouse input goes to the viewport of the header view.
 */
#include "controls/ControlError.h"
#include "controls/IImageListObject.h"
#include "controls/PropertyBag.h"
#include "controls/tvxHeader.h"

#include <QAccessible>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A shown window holding a header with three columns, noting its events.
struct HeaderFixture
{
    QWidget top;
    tvxHeader* header = new tvxHeader(&top);
    QStringList events;
    // During ColumnWidthChanged / ColumnEndDrag: what the properties said.
    QList<int> widthDuringChange;
    QList<int> indexDuringDrop;
    // Each predicate gets the proposed width, and true cancels. Both allow everything until a test
    // replaces them.
    std::function<bool(int)> cancelStart = [](int) { return false; };
    std::function<bool(int)> cancelChanging = [](int) { return false; };

    HeaderFixture()
    {
        top.resize(400, 60);
        header->setGeometry(0, 0, 400, 20);
        header->AddColumn(QStringLiteral("Code"), 70, tvxHeader::AlignRight);
        header->AddColumn(QStringLiteral("Ville"), 100, tvxHeader::AlignLeft);
        header->AddColumn(QStringLiteral("Département"), 80, tvxHeader::AlignLeft);
        QObject::connect(header, &tvxHeader::ColumnWidthChanged, [this](int& c, int w) {
            events << QStringLiteral("Changed %1 %2").arg(c).arg(w);
            widthDuringChange << header->ColumnWidth(c);
        });
        QObject::connect(header, &tvxHeader::ColumnWidthChanging, [this](int c, int w, bool& cancel) {
            events << QStringLiteral("Changing %1 %2").arg(c).arg(w);
            // The answer is written back through the bool reference the signal passes.
            cancel = cancelChanging(w);
        });
        QObject::connect(header, &tvxHeader::StartColumnWidthChange, [this](int c, int w, bool& cancel) {
            events << QStringLiteral("Start %1 %2").arg(c).arg(w);
            cancel = cancelStart(w);
        });
        QObject::connect(header, &tvxHeader::DividerDblClick,
                         [this](int c) { events << QStringLiteral("DividerDblClick %1").arg(c); });
        QObject::connect(header, &tvxHeader::ColumnClick, [this](int c) { events << QStringLiteral("Click %1").arg(c); });
        QObject::connect(header, &tvxHeader::ColumnDblClick,
                         [this](int c) { events << QStringLiteral("DblClick %1").arg(c); });
        QObject::connect(header, &tvxHeader::ColumnBeginDrag,
                         [this](int c) { events << QStringLiteral("BeginDrag %1").arg(c); });
        QObject::connect(header, &tvxHeader::ColumnEndDrag, [this](int c, int order) {
            events << QStringLiteral("EndDrag %1 %2").arg(c).arg(order);
            indexDuringDrop << header->ColumnIndex(c);
        });
        QObject::connect(header, &tvxHeader::RightClick,
                         [this](float& x, float& y) { events << QStringLiteral("RightClick %1 %2").arg(x).arg(y); });
        top.show();
        // Only exposed, not activated: mouse input is enough for these tests.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    }

    // Title positions are in the coordinates of this viewport, so every mouse event is sent here.
    QWidget* window() const { return header->headerView()->viewport(); }
    QList<int> widths() const
    {
        return {header->ColumnWidth(0), header->ColumnWidth(1), header->ColumnWidth(2)};
    }
    // Drags the divider at the right of a column by the steps given.
    void dragDivider(int x, const QList<int>& steps)
    {
        // Each step is an offset from the starting x, not from the last move. The release uses the
        // last offset, or 0 when steps is empty.
        QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(x, 10));
        for (int dx : steps)
            QTest::mouseMove(window(), QPoint(x + dx, 10));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(x + steps.value(steps.size() - 1), 10));
    }
};

QIcon square(const QColor& color)
{
    QPixmap pm(16, 16);
    pm.fill(color);
    return QIcon(pm);
}

// An image-list object that makes its images when it first draws, or never.
struct ImageListObject : IImageListObject
{
    bool makes = true;
    std::optional<QList<QIcon>> list;
    // The list is made on the first draw only, and never when makes is false.
    void DrawFirstImage(QPainter&) override
    {
        if (makes && !list)
            list = QList<QIcon>{square(Qt::red)};
    }
    // nullopt until a draw has made the list.
    std::optional<QList<QIcon>> hImageList() const override { return list; }
};

// Gives the ControlError number, or 0 when the request throws nothing. Other exceptions pass
// through.
int errorOf(const std::function<void()>& request)
{
    try {
        request();
    } catch (const ControlError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(tvxHeader, ColumnsReadAndWrite)
{
    HeaderFixture f;
    tvxHeader& h = *f.header;
    EXPECT_EQ(h.ColumnCount(), 3);
    EXPECT_EQ(h.ColumnHeader(2), QStringLiteral("Département"));
    EXPECT_EQ(f.widths(), (QList<int>{70, 100, 80}));
    // The column added with tvxHeader::AlignRight reads back as 1. A fresh column has extra data 0
    // and image -1.
    EXPECT_EQ(h.ColumnTextAlign(0), 1);
    EXPECT_EQ(h.ColumnIndex(2), 2);
    EXPECT_EQ(h.ColumnExtraData(1), 0);
    EXPECT_EQ(h.ColumnImage(1), -1);
    EXPECT_FALSE(h.ColumnImageOnRight(1));

    h.setColumnTextAlign(1, 2);
    h.setColumnExtraData(1, -123456);
    h.setColumnImageOnRight(1, true);
    // Column 2 moves to display position 0, and the others shift one place right: 0 goes to 1 and
    // 1 goes to 2.
    h.setColumnIndex(2, 0);
    h.setColumnHeader(1, QStringLiteral("Commune"));
    EXPECT_EQ(h.ColumnTextAlign(1), 2);
    EXPECT_EQ(h.ColumnExtraData(1), -123456);
    EXPECT_TRUE(h.ColumnImageOnRight(1));
    EXPECT_EQ((QList<int>{h.ColumnIndex(0), h.ColumnIndex(1), h.ColumnIndex(2)}), (QList<int>{1, 2, 0}));
    EXPECT_EQ(h.ColumnHeader(1), QStringLiteral("Commune"));
    // The title is drawn as its alignment says.
    EXPECT_EQ(h.columns()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);

    h.setColumnHeader(1, QString());
    EXPECT_EQ(h.ColumnHeader(1), QString());
    // After column 0 is removed, the former column 1, whose title was just emptied, becomes column
    // 0.
    h.RemoveColumn(0);
    EXPECT_EQ(h.ColumnCount(), 2);
    EXPECT_EQ(h.ColumnHeader(0), QString());
}

TEST(tvxHeader, AColumnTheHeaderDoesNotHaveIsError381OrAnswersNothing)
{
    HeaderFixture f;
    tvxHeader& h = *f.header;
    // Only columns 0 to 2 exist, so 9 and -1 are absent. Each of these reads and writes throws
    // 381.
    const QList<std::pair<const char*, std::function<void()>>> raising = {
        {"ColumnWidth", [&] { h.ColumnWidth(9); }},
        {"ColumnWidth=", [&] { h.setColumnWidth(9, 10); }},
        {"ColumnExtraData", [&] { h.ColumnExtraData(9); }},
        {"ColumnExtraData=", [&] { h.setColumnExtraData(9, 1); }},
        {"ColumnHeader", [&] { h.ColumnHeader(-1); }},
        {"ColumnHeader=", [&] { h.setColumnHeader(9, QStringLiteral("x")); }},
        {"ColumnIndex=", [&] { h.setColumnIndex(9, 1); }},
    };
    for (const auto& [name, request] : raising)
        EXPECT_EQ(errorOf(request), 381) << name;
    // These reads throw nothing and give 0 or false. ColumnImage then gives 0, not the -1 an
    // existing column without an image gives.
    EXPECT_EQ(h.ColumnIndex(9), 0);
    EXPECT_EQ(h.ColumnTextAlign(9), 0);
    EXPECT_EQ(h.ColumnImage(9), 0);
    EXPECT_FALSE(h.ColumnImageOnRight(9));
    // Writes that first read the column do nothing when it is not there.
    EXPECT_EQ(errorOf([&] { h.setColumnTextAlign(9, 1); }), 0);
    EXPECT_EQ(errorOf([&] { h.setColumnImageOnRight(9, true); }), 0);
}

TEST(tvxHeader, AddColumnAppendsOrInsertsWhereAsked)
{
    HeaderFixture f;
    // The last argument -1 appends and 0 inserts at the front. The fourth argument reads back as
    // the extra data.
    f.header->AddColumn(QStringLiteral("Last"), 10, 0, 7, -1, false, -1);
    f.header->AddColumn(QStringLiteral("First"), 10, 0, 0, -1, false, 0);
    EXPECT_EQ(f.header->ColumnCount(), 5);
    EXPECT_EQ(f.header->ColumnHeader(0), QStringLiteral("First"));
    EXPECT_EQ(f.header->ColumnHeader(4), QStringLiteral("Last"));
    EXPECT_EQ(f.header->ColumnExtraData(4), 7);
}

TEST(tvxHeader, ImagesComeFromTheImageListGivenAsIconsOrAnObject)
{
    HeaderFixture f;
    tvxHeader& h = *f.header;
    const QList<QIcon> list = {square(Qt::red), square(Qt::blue)};
    h.setImageList(QVariant::fromValue(list));
    EXPECT_EQ(h.imageList().size(), 2);

    h.setColumnImage(0, 1);
    EXPECT_EQ(h.ColumnImage(0), 1);
    // An index outside the list takes the image away.
    h.setColumnImage(0, 2);
    EXPECT_EQ(h.ColumnImage(0), -1);
    h.AddColumn(QStringLiteral("Pic"), 40, 0, 0, 0);
    EXPECT_EQ(h.ColumnImage(3), 0);
    h.AddColumn(QStringLiteral("No pic"), 40, 0, 0, 5);
    EXPECT_EQ(h.ColumnImage(4), -1);

    ImageListObject object;
    h.setImageList(QVariant::fromValue<IImageListObject*>(&object));
    // Setting the object has made it draw once, since its list is now filled. The header then
    // takes that single icon.
    EXPECT_TRUE(object.list.has_value());
    EXPECT_EQ(h.imageList().size(), 1);

    // An object without a list leaves none; any other value changes nothing.
    ImageListObject empty;
    empty.makes = false;
    try {
        // An object that never makes a list throws 381 with this description. It also empties the
        // header's list, so the two earlier icons are gone.
        h.setImageList(QVariant::fromValue<IImageListObject*>(&empty));
        ADD_FAILURE() << "no error";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.number(), 381);
        EXPECT_EQ(e.description(), QStringLiteral("Erreur dans l'initialisation de la liste d'images."));
    }
    EXPECT_TRUE(h.imageList().isEmpty());
    h.setImageList(QVariant::fromValue(list));
    // A string or a plain integer also throws 381, but the two-icon list stays.
    EXPECT_EQ(errorOf([&] { h.setImageList(QStringLiteral("images")); }), 381);
    EXPECT_EQ(errorOf([&] { h.setImageList(QVariant::fromValue(qint32(7))); }), 381);
    EXPECT_EQ(h.imageList().size(), 2);
}

TEST(tvxHeader, StylePropertiesReportTheirChange)
{
    HeaderFixture f;
    tvxHeader& h = *f.header;
    // HotTrack, DragReOrderColumns and HasButtons start on, and FullDrag starts off.
    EXPECT_TRUE(h.HotTrack() && h.DragReOrderColumns() && h.HasButtons());
    EXPECT_FALSE(h.FullDrag());
    QStringList changed;
    QObject::connect(&h, &tvxHeader::propertyChanged, [&](const QString& name) { changed << name; });

    h.setFullDrag(true);
    h.setHasButtons(false);
    h.setHotTrack(false);
    h.setDragReOrderColumns(false);
    h.setFullDrag(true); // the same value: nothing
    EXPECT_EQ(changed, (QStringList{"FullDrag", "HasButtons", "HotTrack", "DragReOrderColumns"}));
    // A new font goes to the titles too.
    QFont big = h.font();
    big.setPointSize(big.pointSize() + 6);
    h.setFont(big);
    EXPECT_EQ(changed.last(), QStringLiteral("Font"));
    // The new font reaches the titles' view too.
    EXPECT_EQ(h.headerView()->font().pointSize(), big.pointSize());
    // Going back to the window's font keeps Font out of the bag written below.
    h.setFont(f.top.font());

    // Saved, only what differs from the defaults; loaded, nothing reported.
    PropertyBag bag;
    h.writeProperties(bag);
    // Only the four styles changed from their defaults are saved.
    EXPECT_EQ(bag.contents().keys(), (QStringList{"DragReOrderColumns", "FullDrag", "HasButtons", "HotTrack"}));
    tvxHeader loaded(&f.top);
    QStringList loadedChanges;
    QObject::connect(&loaded, &tvxHeader::propertyChanged, [&](const QString& name) { loadedChanges << name; });
    loaded.readProperties(bag);
    EXPECT_TRUE(loaded.FullDrag());
    EXPECT_FALSE(loaded.HasButtons());
    EXPECT_FALSE(loaded.HotTrack());
    EXPECT_FALSE(loaded.DragReOrderColumns());
    // Loading sets the values without emitting propertyChanged.
    EXPECT_TRUE(loadedChanges.isEmpty());
}

TEST(tvxHeader, DraggingADividerReportsItsStartEachStepAndTheEnd)
{
    HeaderFixture f;
    // x 170 is the divider right of column 1 (70 + 100). Each Changing reports 100 plus the step
    // offset, and the single Changed comes on release with 130.
    f.dragDivider(170, {5, 12, 30});
    EXPECT_EQ(f.events, (QStringList{"Start 1 100", "Changing 1 105", "Changing 1 112", "Changing 1 130", "Changed 1 130"}));
    // Already the new width while the change is reported, and after.
    EXPECT_EQ(f.widthDuringChange, QList<int>{130});
    EXPECT_EQ(f.widths(), (QList<int>{70, 130, 80}));
}

TEST(tvxHeader, ADividerDragIsRefusedAtItsStartOrEndedWhileItRuns)
{
    {
        HeaderFixture f;
        f.cancelStart = [](int) { return true; };
        // x 70 is the divider right of column 0. Refused at Start, the drag reports nothing more
        // and no width changes.
        f.dragDivider(70, {10, 20});
        EXPECT_EQ(f.events, QStringList{"Start 0 70"});
        EXPECT_EQ(f.widths(), (QList<int>{70, 100, 80}));
    }
    {
        HeaderFixture f;
        f.header->setFullDrag(true);
        // With FullDrag on, 105 passes and 120 is refused. The drag then ends with no step for 130
        // and no Changed, and column 1 goes back to 100.
        f.cancelChanging = [](int width) { return width > 110; };
        f.dragDivider(170, {5, 20, 30});
        // Ended at the step refused: the column keeps the width it had.
        EXPECT_EQ(f.events, (QStringList{"Start 1 100", "Changing 1 105", "Changing 1 120"}));
        EXPECT_EQ(f.widths(), (QList<int>{70, 100, 80}));
    }
}

TEST(tvxHeader, WritingAWidthReportsItOnlyWhenItChanges)
{
    HeaderFixture f;
    // Writing the width the column already has reports nothing. A new width gives only Changed,
    // with no Start or Changing.
    f.header->setColumnWidth(2, 80);
    EXPECT_TRUE(f.events.isEmpty());
    f.header->setColumnWidth(2, 95);
    EXPECT_EQ(f.events, QStringList{"Changed 2 95"});
    EXPECT_EQ(f.header->ColumnWidth(2), 95);
}

TEST(tvxHeader, DroppingATitleReportsItsNewPositionBeforeTheHeaderMovesIt)
{
    HeaderFixture f;
    QWidget* w = f.window();
    // x 20 is in column 0's title, and x 200 is in column 2's (170 to 250). The moves make it a
    // drag, and the release drops the title at position 2.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseMove(w, QPoint(60, 10));
    QTest::mouseMove(w, QPoint(200, 10));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(f.events, (QStringList{"BeginDrag 0", "EndDrag 0 2"}));
    // Inside the EndDrag handler, ColumnIndex already reads the new position 2.
    EXPECT_EQ(f.indexDuringDrop, QList<int>{2});
    // Column 0 goes last, and the other two each move one place left.
    EXPECT_EQ((QList<int>{f.header->ColumnIndex(0), f.header->ColumnIndex(1), f.header->ColumnIndex(2)}),
              (QList<int>{2, 0, 1}));

    // Without reordering, a press and a move are no drag.
    f.events.clear();
    f.header->setDragReOrderColumns(false);
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseMove(w, QPoint(150, 10));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_TRUE(f.events.isEmpty());
    // With reordering off, column 1 stays where the earlier drop put it, at position 0.
    EXPECT_EQ(f.header->ColumnIndex(1), 0);
}

TEST(tvxHeader, ClicksOnTitlesDividersAndTheRightButton)
{
    HeaderFixture f;
    QWidget* w = f.window();
    // Column 1 shows first now: positions follow the display order.
    f.header->setColumnIndex(1, 0);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(120, 10));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(120, 10));
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(170, 10));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(170, 10));
    QTest::mouseClick(w, Qt::RightButton, {}, QPoint(30, 5));
    // The double clicks add no ColumnClick entries of their own, and the right click reports its
    // position in viewport coordinates.
    EXPECT_EQ(f.events, (QStringList{"Click 1", "DblClick 0", "DividerDblClick 0", "RightClick 30 5"}));

    // Without buttons the titles do not click.
    f.events.clear();
    // With HasButtons off, a left click on a title raises nothing.
    f.header->setHasButtons(false);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(f.events.isEmpty());
}

TEST(tvxHeader, ANewHeaderInADesignHostShowsAPlaceholderColumn)
{
    QWidget top;
    // A header made for a design host starts with one 128-pixel "Header Control" column. Made
    // without a host argument, it starts empty.
    tvxHeader design(&top, tvxHeader::Host::Design);
    EXPECT_EQ(design.ColumnCount(), 1);
    EXPECT_EQ(design.ColumnHeader(0), QStringLiteral("Header Control"));
    EXPECT_EQ(design.ColumnWidth(0), 128);
    tvxHeader running(&top);
    EXPECT_EQ(running.ColumnCount(), 0);
}

// A screen reader finds the header's columns by their titles.
TEST(tvxHeader, ScreenReadersSeeTheColumns)
{
    HeaderFixture f;
    // The accessible interface belongs to the header view, not to tvxHeader itself.
    QAccessibleInterface* header = QAccessible::queryAccessibleInterface(f.header->headerView());
    ASSERT_TRUE(header);
    QStringList titles;
    // Only children whose role is ColumnHeader are counted as titles.
    for (int i = 0; i < header->childCount(); ++i)
        if (QAccessibleInterface* child = header->child(i); child && child->role() == QAccessible::ColumnHeader)
            titles << child->text(QAccessible::Name);
    EXPECT_EQ(titles, (QStringList{"Code", "Ville", "Département"}));

    // In the order they show, each where it shows.
    f.header->setColumnIndex(2, 0);
    f.header->setColumnHeader(2, QStringLiteral("Dép."));
    ASSERT_EQ(header->childCount(), 3);
    EXPECT_EQ(header->child(0)->text(QAccessible::Name), QStringLiteral("Dép."));
    EXPECT_EQ(header->child(1)->rect().width(), 70);
    EXPECT_EQ(header->indexOfChild(header->child(2)), 2);
    // Dép. covers 0 to 79 and Code 80 to 149, so x 155 lies in Ville. childAt takes screen
    // coordinates, hence mapToGlobal.
    const QPoint inVille = f.header->mapToGlobal(QPoint(80 + 70 + 5, 5));
    EXPECT_EQ(header->childAt(inVille.x(), inVille.y()), header->child(2));
}
