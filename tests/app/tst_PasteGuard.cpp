#include "addressbook/cSaveNameBox.h"
#include "app/cMillimetreBox.h"
#include "app/cTextBox.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Pasting while the clipboard holds nothing (nobody owns it, or its owner
// quit) leaves every text box as it was, by every route a user has: the
// paste keys, a middle click, the context menu's "Coller".
namespace {

void emptyClipboard()
{
    QGuiApplication::clipboard()->setMimeData(new QMimeData, QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setMimeData(new QMimeData, QClipboard::Selection);
}

struct Route
{
    const char* name;
    std::function<void(QWidget* box, QWidget* area)> paste;
};

const Route kRoutes[] = {
    {"Ctrl+V", [](QWidget* box, QWidget*) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", [](QWidget* box, QWidget*) { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"middle click", [](QWidget*, QWidget* area) { QTest::mouseClick(area, Qt::MiddleButton, {}, QPoint(5, 5)); }},
};

// The context menu's paste entry, as the box builds it.
QAction* pasteAction(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Coller"))
            || action->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Paste")))
            return action;
    return nullptr;
}

} // namespace

TEST(PasteGuard, AnEmptyClipboardChangesNoTextBox)
{
    cTextBox block;
    cSaveNameBox name;
    cMillimetreBox shift(-20, 20);
    QLineEdit* shiftField = shift.findChild<QLineEdit*>();
    ASSERT_NE(shiftField, nullptr);

    struct Box
    {
        const char* name;
        QWidget* widget;
        QWidget* area; // where the mouse pastes
        std::function<QString()> text;
        std::function<void()> fill;
    } boxes[] = {
        {"address block", &block, block.viewport(), [&] { return block.toPlainText(); },
         [&] { block.setText(QStringLiteral("Jean DUPONT\r\n75011 PARIS")); }},
        {"name box", name.field(), name.field(), [&] { return name.text(); },
         [&] { name.setText(QStringLiteral("Dupont")); }},
        {"millimetre box", shiftField, shiftField, [&] { return shift.text(); }, [&] { shift.setValue(1.5); }},
    };
    for (const Box& box : boxes) {
        box.fill();
        box.widget->window()->show();
        const QString before = box.text();
        for (const Route& route : kRoutes) {
            SCOPED_TRACE(std::string(box.name) + " / " + route.name);
            emptyClipboard();
            box.widget->setFocus();
            route.paste(box.widget, box.area);
            EXPECT_EQ(box.text(), before);
        }
    }
}

TEST(PasteGuard, TheContextMenuOffersNoPasteOfNothing)
{
    cTextBox block;
    block.setText(QStringLiteral("Jean DUPONT"));
    emptyClipboard();
    QPointer<QMenu> menu = block.createStandardContextMenu();
    QAction* paste = pasteAction(menu);
    ASSERT_NE(paste, nullptr);
    EXPECT_FALSE(paste->isEnabled());
    paste->trigger(); // a menu kept open while the clipboard emptied
    EXPECT_EQ(block.toPlainText(), QStringLiteral("Jean DUPONT"));
    delete menu;

    // Text on the clipboard still pastes, lines and all.
    QGuiApplication::clipboard()->setText(QStringLiteral("12 rue des Lilas\n75011 PARIS"));
    block.moveCursor(QTextCursor::End);
    block.insertPlainText(QStringLiteral("\n"));
    block.paste();
    EXPECT_EQ(block.text(), QStringLiteral("Jean DUPONT\r\n12 rue des Lilas\r\n75011 PARIS"));
}

// Megabytes on one line (a file opened by mistake and copied whole) go in
// cut to the block's limits, at once, and the user is told.
TEST(PasteGuard, ALongPasteIsCutAndTold)
{
    cTextBox block;
    block.setText(QStringLiteral("Jean DUPONT\r\n"));
    block.moveCursor(QTextCursor::End);
    QStringList told;
    QObject::connect(&block, &cTextBox::insertionCut, [&told](const QString& text) { told << text; });
    QGuiApplication::clipboard()->setText(QString(5 * 1024 * 1024, u'a') + QStringLiteral("\nPARIS"));
    block.paste();
    EXPECT_EQ(block.text(), QStringLiteral("Jean DUPONT\r\n") + QString(1000, u'a') + QStringLiteral("\r\nPARIS"));
    EXPECT_EQ(told, QStringList{QStringLiteral(
                        "Le texte a été raccourci : un bloc compte au plus 30 lignes de 1 000 caractères.")});

    told.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("12 rue des Lilas"));
    block.paste();
    EXPECT_TRUE(told.isEmpty());
}
