/*
 * Checks the two address dialogs and the entry preview against a temporary address book that holds
 * three recipients. SetUp opens the book and finishes opening it, stores Alice, Bruno and Chloé
 * through AddressStore, then requeries the recordset and hands it to the book, so every dialog
 * built from book.tbl() sees those three rows. One test checks control placement, one checks how
 * each way of leaving sets the dialog's Tag, and one checks how choosing a name drives the
 * preview. The last checks the preview's drawing by measuring the bounding box of its ink in a
 * grabbed image.
 */
#include "addressbook/AddressBook.h"
#include "addressbook/AddressStore.h"
#include "addressbook/cEntryPreview.h"
#include "addressbook/cSaveNameBox.h"
#include "addressbook/frmAdresses.h"
#include "addressbook/frmSupprAdresses.h"
#include "common/TempFolder.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A fixed font keeps the ink measurements independent of the system default. The alignment is a
// raw int16, so a test can pass a value outside the named constants, such as 7.
TextBlock entry(const QString& text, std::int16_t alignment, float size = 12)
{
    TextBlock b;
    b.Text = text;
    b.FontName = QStringLiteral("DejaVu Sans");
    b.FontSize = size;
    b.Alignment = alignment;
    return b;
}

// Where the preview put ink: the bounding box of the pixels that are not the background.
QRect ink(cEntryPreview& preview)
{
    // Converting to RGB32 gives a single pixel format, so comparing two pixels is an exact integer
    // comparison.
    const QImage image = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The top-right pixel is taken as the background colour, so ink that touches that corner would
    // be counted as background.
    const QRgb background = image.pixel(image.width() - 1, 0);
    // Each differing pixel is united into the box. When every pixel matches the background, the
    // box stays an empty QRect, which the check after clear() relies on.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

class AddressDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // finishOpening must follow open before bdAdr() is used.
        book.open(folder.file(QStringLiteral("Envolo.dat")), QStringLiteral("730415 Rimbo"), nullptr, {});
        book.finishOpening();
        // A dynaset is opened so that AddressStore::store can add rows to it.
        dbResult<Recordset> rs = book.bdAdr().OpenRecordset(AddressStore::query(BlockRole::Recipient), Recordset::dbOpenDynaset);
        ASSERT_TRUE(rs.ok());
        for (const char* name : {"Alice", "Bruno", "Chloé"})
            AddressStore::store(rs.value(), QString::fromUtf8(name), entry(QStringLiteral("Adresse de ") + QString::fromUtf8(name), 0));
        // The requery makes the recordset hold the three new rows before it is moved into the
        // book. After the move, rs must not be used.
        rs->Requery();
        book.tbl() = std::move(rs.value());
    }

    TempFolder folder;
    AddressBook book;
};

} // namespace

TEST_F(AddressDialogTest, ControlsSitWhereDesigned)
{
    // Both dialogs work on the same recordset that the book owns.
    frmAdresses names(book.tbl(), nullptr);
    frmSupprAdresses deletion(book.tbl(), nullptr);
    const struct
    {
        QDialog* dialog;
        const char* name;
        int l, t, w, h;
    } places[] = {
        {&names, "lblInfo", 120, 120, 5535, 495},        {&names, "cboAdresses", 480, 720, 5055, 315},
        {&names, "cboAdressesSave", 480, 720, 5055, 2910}, {&names, "cmdGo", 1440, 3840, 1575, 495},
        {&names, "cmdAnnuler", 3360, 3840, 1575, 495},   {&names, "lblAperçu", 120, 4440, 615, 255},
        {&names, "picAperçu", 840, 4680, 4575, 2055},    {&deletion, "lisAdresses", 840, 720, 5055, 2790},
        {&deletion, "cmdGo", 1440, 3840, 1575, 495},     {&deletion, "picAperçu", 840, 4680, 4575, 2055},
    };
    for (const auto& p : places) {
        auto* w = p.dialog->findChild<QWidget*>(QString::fromUtf8(p.name));
        ASSERT_NE(w, nullptr) << p.name;
        // Each designed value is divided by 15 with integer division. For example, cmdGo's 1440,
        // 3840, 1575, 495 becomes QRect(96, 256, 105, 33).
        EXPECT_EQ(w->geometry(), QRect(p.l / 15, p.t / 15, p.w / 15, p.h / 15)) << p.name;
    }
    for (QDialog* d : {static_cast<QDialog*>(&names), static_cast<QDialog*>(&deletion)}) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Adresses"));
        EXPECT_EQ(d->size(), QSize(421, 464));
        EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    }
    EXPECT_TRUE(names.cboAdresses->isHidden());
    EXPECT_TRUE(names.cboAdressesSave->isHidden());
    EXPECT_EQ(names.cmdAnnuler->text(), QStringLiteral("&Annuler"));
    EXPECT_EQ(deletion.cmdGo->text(), QStringLiteral("&Supprimer"));
    EXPECT_EQ(deletion.lisAdresses->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// The tag says how the dialog was left: Escape and the close box are a cancel.
TEST_F(AddressDialogTest, EscapeAndTheCloseBoxAnswerCancel)
{
    const struct
    {
        const char* what;
        std::function<void(QDialog&)> leave;
        QString tag;
    } ways[] = {
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QStringLiteral("Cancel")},
        {"close box", [](QDialog& d) { d.close(); }, QStringLiteral("Cancel")},
        {"Annuler", [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdAnnuler"))->click(); }, QStringLiteral("Cancel")},
        {"go", [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdGo"))->click(); }, QStringLiteral("OK")},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.what);
        frmAdresses names(book.tbl(), nullptr);
        frmSupprAdresses deletion(book.tbl(), nullptr);
        for (cAddressDialog* d : {static_cast<cAddressDialog*>(&names), static_cast<cAddressDialog*>(&deletion)}) {
            // The zero-delay timer runs the leaving action only after exec has started its event
            // loop, because exec would otherwise block first. The by-reference captures stay valid
            // because exec returns before w and d go out of scope.
            QTimer::singleShot(0, d, [&] { w.leave(*d); });
            d->exec();
            EXPECT_EQ(d->Tag(), w.tag);
            EXPECT_TRUE(d->isHidden());
        }
    }
}

// A name chosen in either list previews its row; in the save list it also
// stands in the field, and the arrow keys in the field walk the list.
TEST_F(AddressDialogTest, ChoosingANamePreviewsItsRow)
{
    frmAdresses dialog(book.tbl(), nullptr);
    dialog.setPickNames({QStringLiteral("Alice"), QStringLiteral("Bruno"), QStringLiteral("Chloé")});
    EXPECT_FALSE(dialog.picApercu->hasEntry());
    // Index 1 is Bruno, so the preview shows his row.
    dialog.cboAdresses->setCurrentIndex(1);
    EXPECT_EQ(dialog.picApercu->entry().Text, QStringLiteral("Adresse de Bruno"));

    dialog.setSaveNames({QStringLiteral("Alice"), QStringLiteral("Bruno"), QStringLiteral("Chloé")});
    dialog.cboAdressesSave->show();
    dialog.show();
    QListView* list = dialog.cboAdressesSave->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    EXPECT_EQ(dialog.cboAdressesSave->text(), QStringLiteral("Chloé"));
    EXPECT_EQ(dialog.picApercu->entry().Text, QStringLiteral("Adresse de Chloé"));
    dialog.cboAdressesSave->field()->setText(QStringLiteral("Quelqu'un d'autre"));
    // Up moves from the list's current row, Chloé at row 2, to Bruno at row 1, not from the typed
    // text, which matches no row.
    QTest::keyClick(dialog.cboAdressesSave->field(), Qt::Key_Up);
    EXPECT_EQ(dialog.cboAdressesSave->text(), QStringLiteral("Bruno"));
    EXPECT_EQ(dialog.picApercu->entry().Text, QStringLiteral("Adresse de Bruno"));
    // Clicking the row that is already current leaves the field showing Bruno.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(dialog.cboAdressesSave->text(), QStringLiteral("Bruno"));

    frmSupprAdresses deletion(book.tbl(), nullptr);
    deletion.setNames({QStringLiteral("Alice"), QStringLiteral("Bruno"), QStringLiteral("Chloé")});
    deletion.setCurrentRow(0);
    deletion.show();
    // Shift+Down from row 0 extends the selection to rows 0 and 1. The preview follows the new
    // current row, Bruno.
    QTest::keyClick(deletion.lisAdresses, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(deletion.selectedRows(), (QList<int>{0, 1}));
    EXPECT_EQ(deletion.picApercu->entry().Text, QStringLiteral("Adresse de Bruno"));
    // Ctrl+Down moves the current row to 2 without selecting it. Ctrl+Space then toggles row 2 in,
    // which gives rows 0, 1 and 2 and a preview of Chloé.
    QTest::keyClick(deletion.lisAdresses, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(deletion.lisAdresses, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(deletion.selectedRows(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(deletion.picApercu->entry().Text, QStringLiteral("Adresse de Chloé"));
}

// The preview draws the entry in its own font, wrapped at words to the
// area's width as its alignment says, and cut at the area's bottom.
TEST_F(AddressDialogTest, ThePreviewDrawsAsTheEntrySays)
{
    cEntryPreview preview;
    preview.resize(305, 137);
    const QString words = QStringLiteral("un deux trois quatre cinq six sept huit neuf dix onze douze treize");
    QString lines;
    // Thirty CRLF-ended lines are far taller than the 137-pixel area, so drawing must be cut at
    // the bottom.
    for (int i = 0; i < 30; ++i)
        lines += QStringLiteral("Ligne %1\r\n").arg(i);
    const int width = preview.width();

    preview.showEntry(entry(QStringLiteral("MMM"), TextBlock::Left));
    const QRect left = ink(preview);
    // Left-aligned ink starts within 2 pixels of the left edge and ends before the middle.
    EXPECT_LE(left.left(), 2);
    EXPECT_LT(left.right(), width / 2);
    preview.showEntry(entry(QStringLiteral("MMM"), TextBlock::Right));
    EXPECT_GE(ink(preview).right(), width - 3);
    preview.showEntry(entry(QStringLiteral("MMM"), TextBlock::Centred));
    EXPECT_NEAR(ink(preview).center().x(), width / 2, 3);

    preview.showEntry(entry(words, TextBlock::Left));
    const QRect wrapped = ink(preview);
    EXPECT_LT(wrapped.right(), width);
    // As the assertion message states, only alignment 0 wraps, so 7 draws the words on one line
    // running past the right edge.
    preview.showEntry(entry(words, 7));
    const QRect unwrapped = ink(preview);
    EXPECT_GT(wrapped.height(), 2 * unwrapped.height()) << "alignment 0 wraps, any other value does not";
    EXPECT_GE(unwrapped.right(), width - 3) << "the unwrapped line runs past the edge";

    preview.showEntry(entry(lines, TextBlock::Centred));
    // The ink reaching within 12 pixels of the bottom shows the lines were drawn to the edge
    // rather than shrunk to fit.
    EXPECT_GE(ink(preview).bottom(), preview.height() - 12) << "drawn down to the bottom edge, the rest cut";

    preview.showEntry(entry(QStringLiteral("x"), TextBlock::Left, 8));
    const int small = ink(preview).height();
    preview.showEntry(entry(QStringLiteral("x"), TextBlock::Left, 24));
    // At size 24 the ink must be more than twice as tall as at size 8, which shows the entry's own
    // size is used.
    EXPECT_GT(ink(preview).height(), 2 * small) << "in the entry's own size";
    preview.clear();
    EXPECT_TRUE(ink(preview).isEmpty());
}
