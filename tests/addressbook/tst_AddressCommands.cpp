/*
 * Tests of AddressCommands fetch, save and remove against a real address file in a temporary
 * folder. No dialog waits for a user: ModalAnswers hands each dialog the answer queued for its
 * type, in the order the dialogs open, and records what each shown dialog displayed, which the
 * tests then check. The fixture opens a fresh book for each test, and its helpers save a block
 * under a name through the save dialog, read a role's names straight from its table, and collect
 * the message-box texts. Some tests open a second connection to the same file to act as another
 * copy of the program, or run part of their work in child::report after dropping rights, to reach
 * read-only files.
 */
#include "addressbook/AddressBook.h"
#include "addressbook/AddressCommands.h"
#include "addressbook/AddressStore.h"
#include "addressbook/frmAdresses.h"
#include "addressbook/frmSupprAdresses.h"
#include "common/EventLoop.h"
#include "common/TempFolder.h"
#include "core/Envelope.h"
#include "dialogs/frmMsgBox.h"
#include "platform/DBEngine.h"
#include "system/ModalAnswers.h"
#include "system/dbConnection.h"
#include "system/dbStatement.h"
#include "system/widgets/SystemMessageBox.h"

#include "system/dbCollation.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QItemSelectionModel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include "common/ChildProcess.h"
#include <pwd.h>
#include <sys/stat.h>
#endif

namespace {

using Answer = frmAdresses::Answer;
using Delete = frmSupprAdresses::Answer;
// Short names for the two roles a block can play: the recipient's address and the sender's stamp.
constexpr BlockRole Recipient = BlockRole::Recipient;
constexpr BlockRole Sender = BlockRole::Sender;

// Builds a block with the given text and style; the defaults give a left-aligned, plain, 12-point
// block. Tests compare such blocks with the fetched ones by ==, so every field set here counts.
TextBlock block(const QString& text, const QString& font = QStringLiteral("DejaVu Serif"), float size = 12,
                std::int16_t alignment = TextBlock::Left, bool bold = false, bool italic = false)
{
    TextBlock b;
    b.Text = text;
    b.FontName = font;
    b.FontSize = size;
    b.FontBold = bold;
    b.FontItalic = italic;
    b.Alignment = alignment;
    return b;
}

class AddressCommandsTest : public ::testing::Test
{
protected:
    // Each test gets a new file in its own TempFolder; finishOpening must follow open before the
    // book is usable, and the ASSERT stops the test at once if it is not.
    void SetUp() override
    {
        book.open(folder.file(QStringLiteral("Envolo.dat")), QStringLiteral("730415 Rimbo"), nullptr, {});
        book.finishOpening();
        ASSERT_TRUE(book.usable());
    }

    // Saves b as the role's block under name, answering the dialog.
    void save(BlockRole role, const TextBlock& b, const QString& name)
    {
        // save reads both the text and the font and alignment from the envelope, so both are put
        // there before the command runs.
        state.block(role).Text = b.Text;
        state.setStyle(role, b);
        // Queued before the command, because the dialog takes its answer when it opens; type(name)
        // types the name and confirms.
        ModalAnswers::queue<frmAdresses>(Answer::type(name));
        AddressCommands::save(state, book, role, nullptr);
    }
    // The stored names of the role's table, in order.
    QStringList stored(BlockRole role)
    {
        // The rows in the order the role's query returns them; when the recordset fails to open,
        // the loop never runs and the list is empty.
        dbResult<Recordset> rs = book.bdAdr().OpenRecordset(AddressStore::query(role), Recordset::dbOpenSnapshot);
        QStringList names;
        for (; rs.ok() && !rs->Eof(); rs->MoveNext())
            names << rs->Fields(QStringLiteral("Nom")).value().toString();
        return names;
    }
    QStringList messages() const
    {
        QStringList texts;
        // Every system message box shown since the last reset, in the order shown.
        for (const SystemMessageBox::Shown& s : ModalAnswers::shown<SystemMessageBox>())
            texts << s.text;
        return texts;
    }

    // Declared first, so it is built first and destroyed last: the book is closed before its
    // folder goes away.
    TempFolder folder;
    AddressBook book;
    Envelope state;
};

} // namespace

// What is saved comes back whole: text, face, size in whole points, bold,
// italic and alignment, each kind of block in its own table.
TEST_F(AddressCommandsTest, ASavedEntryIsFetchedBackWithItsFontAndAlignment)
{
    // 9.75 and 8.25 points are stored in whole points and come back as 10 and 8, which is why the
    // expected blocks below have their sizes changed.
    const TextBlock address = block(QStringLiteral("Madame Alice Martin\r\n12 rue des Lilas\r\n\r\n75011 PARIS"),
                                    QStringLiteral("DejaVu Serif"), 9.75f, TextBlock::Centred, true, false);
    save(Recipient, address, QStringLiteral("Alice"));
    const TextBlock stamp = block(QStringLiteral("Moi\r\nIci"), QStringLiteral("DejaVu Sans Mono"), 8.25f, TextBlock::Right,
                                  false, true);
    save(Sender, stamp, QStringLiteral("Moi"));
    save(Recipient, block(QStringLiteral("Bruno")), QStringLiteral("Bruno"));

    // One dialog for each save, in order: 0 and 2 are recipients, 1 is the sender's stamp.
    const QList<frmAdresses::Shown> saves = ModalAnswers::shown<frmAdresses>();
    ASSERT_EQ(saves.size(), 3);
    EXPECT_EQ(saves[0].title, QStringLiteral("Adresses"));
    EXPECT_EQ(saves[0].list, QStringLiteral("cboAdressesSave"));
    EXPECT_EQ(saves[0].goCaption, QStringLiteral("&Sauvegarder"));
    EXPECT_EQ(saves[0].info, QStringLiteral("Donner un nom unique à cette adresse ou sélectionner un nom existant pour "
                                            "écraser l'adresse correspondante."));
    EXPECT_EQ(saves[1].info, QStringLiteral("Donner un nom unique à ce tampon ou sélectionner un nom existant pour "
                                            "écraser le tampon correspondant."));
    // The first save sees an empty table, and the dialog still opens, with no names.
    EXPECT_TRUE(saves[0].names.isEmpty()) << "an empty table still opens the dialog";
    // The third save lists only Alice: Bruno is the entry being saved.
    EXPECT_EQ(saves[2].names, QStringList{QStringLiteral("Alice")});
    EXPECT_EQ(saves[2].selected, -1);
    EXPECT_FALSE(saves[2].preview) << "nothing preselected, nothing previewed";
    EXPECT_EQ(stored(Recipient), (QStringList{QStringLiteral("Alice"), QStringLiteral("Bruno")}));
    EXPECT_EQ(stored(Sender), QStringList{QStringLiteral("Moi")});

    Envelope fetched;
    // pick(0) chooses the first listed name: Alice among the recipients, Moi among the stamps.
    ModalAnswers::queue<frmAdresses>(Answer::pick(0));
    AddressCommands::fetch(fetched, book, Recipient, nullptr);
    TextBlock expected = address;
    expected.FontSize = 10;
    EXPECT_EQ(fetched.block(Recipient), expected);
    ModalAnswers::queue<frmAdresses>(Answer::pick(0));
    AddressCommands::fetch(fetched, book, Sender, nullptr);
    expected = stamp;
    expected.FontSize = 8;
    EXPECT_EQ(fetched.block(Sender), expected);

    // Index 3 is the fourth frmAdresses shown: the first fetch, after the three saves.
    const frmAdresses::Shown pick = ModalAnswers::shown<frmAdresses>()[3];
    EXPECT_EQ(pick.list, QStringLiteral("cboAdresses"));
    EXPECT_EQ(pick.info, QStringLiteral("Sélectionner un nom dans la liste."));
    EXPECT_EQ(pick.goCaption, QStringLiteral("&Sélectionner"));
    EXPECT_EQ(pick.names, (QStringList{QStringLiteral("Alice"), QStringLiteral("Bruno")}));
    // Unlike the save dialog, the fetch dialog starts with its first entry selected and shown in
    // the preview.
    EXPECT_EQ(pick.selected, 0);
    ASSERT_TRUE(pick.preview) << "the first entry is previewed at once";
    EXPECT_EQ(pick.previewEntry.Text, address.Text);
    EXPECT_TRUE(messages().isEmpty());
}

// An entry whose alignment another program wrote out of range comes into the
// block as left-aligned, its font kept; one in range comes as it is.
TEST_F(AddressCommandsTest, AnAlignmentOutOfRangeIsFetchedAsLeft)
{
    // Stored alignment text and the alignment the fetched block must carry.
    const struct
    {
        const char* stored;
        std::int16_t fetched;
    } cases[] = {
        // The field holds a byte: 0 to 255.
        {"3", TextBlock::Left},
        {"255", TextBlock::Left},
        {"1", TextBlock::Right},
    };
    // Saved centred, bold, 14 points, so a fetched left alignment can only come from the
    // out-of-range value.
    save(Recipient, block(QStringLiteral("Alice"), QStringLiteral("DejaVu Serif"), 14, TextBlock::Centred, true),
         QStringLiteral("Alice"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The UPDATE has no WHERE clause and rewrites the one stored row; the value goes into the
        // SQL as a bare number.
        ASSERT_TRUE(book.bdAdr()
                        .connection()
                        ->execute(QStringLiteral("UPDATE Destinataire SET Alignment = %1").arg(QLatin1String(c.stored)))
                        .ok());
        Envelope fetched;
        ModalAnswers::queue<frmAdresses>(Answer::pick(0));
        AddressCommands::fetch(fetched, book, Recipient, nullptr);
        // 3 and 255 come back as Left, 1 as Right; the face, size and bold of the saved entry are
        // kept in each case.
        EXPECT_EQ(fetched.block(Recipient),
                  block(QStringLiteral("Alice"), QStringLiteral("DejaVu Serif"), 14, c.fetched, true));
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AddressCommandsTest, FetchingPicksTheRowOfTheChosenNameAndCancelChangesNothing)
{
    // Saved out of order and in mixed case, the names are listed as alice, Bruno, Charles, Élodie,
    // so pick(2) below is Charles.
    for (const char* name : {"Charles", "alice", "Élodie", "Bruno"})
        save(Recipient, block(QStringLiteral("Texte de ") + QString::fromUtf8(name)), QString::fromUtf8(name));
    const TextBlock before = block(QStringLiteral("Ne pas toucher"), QStringLiteral("Liberation Sans"), 11, TextBlock::Right);
    // Both ways out of the dialog leave the block as it was; the block is reset before each so the
    // second check does not pass on the first one's result.
    for (const Answer& answer : {Answer::cancel(), Answer::closeBox()}) {
        state.block(Recipient).Text = before.Text;
        state.setStyle(Recipient, before);
        ModalAnswers::queue<frmAdresses>(answer);
        AddressCommands::fetch(state, book, Recipient, nullptr);
        EXPECT_EQ(state.block(Recipient), before);
    }
    ModalAnswers::queue<frmAdresses>(Answer::pick(2));
    AddressCommands::fetch(state, book, Recipient, nullptr);
    EXPECT_EQ(state.block(Recipient).Text, QStringLiteral("Texte de Charles"));
    EXPECT_EQ(ModalAnswers::shown<frmAdresses>().last().names,
              (QStringList{QStringLiteral("alice"), QStringLiteral("Bruno"), QStringLiteral("Charles"), QStringLiteral("Élodie")}));
    // The command leaves the table positioned on the row it fetched, the third one.
    EXPECT_EQ(book.tbl().AbsolutePosition(), 2) << "tbl stays on the fetched row";
}

TEST_F(AddressCommandsTest, SavingUnderAnExistingNameOverwritesItWithTheNewSpelling)
{
    // The second save's name differs only in case; it replaces the first entry, which is then
    // stored as Dupont, and its dialog listed DUPONT alone.
    save(Recipient, block(QStringLiteral("ancienne adresse")), QStringLiteral("DUPONT"));
    save(Recipient, block(QStringLiteral("nouvelle adresse"), QStringLiteral("Liberation Mono"), 14), QStringLiteral("Dupont"));
    EXPECT_EQ(stored(Recipient), QStringList{QStringLiteral("Dupont")});
    EXPECT_EQ(ModalAnswers::shown<frmAdresses>().last().names, QStringList{QStringLiteral("DUPONT")});

    // Picking the name in the list, as a person would, overwrites it too.
    state.block(Recipient).Text = QStringLiteral("troisième adresse");
    // Selecting row 0 and pressing Go with no name typed overwrites that entry; the font stays the
    // one the envelope took at the last save.
    ModalAnswers::queue<frmAdresses>(Answer{frmAdresses::Press::Go, 0, QString()});
    AddressCommands::save(state, book, Recipient, nullptr);
    ModalAnswers::queue<frmAdresses>(Answer::pick(0));
    AddressCommands::fetch(state, book, Recipient, nullptr);
    EXPECT_EQ(stored(Recipient), QStringList{QStringLiteral("Dupont")});
    EXPECT_EQ(state.block(Recipient).Text, QStringLiteral("troisième adresse"));
    EXPECT_EQ(state.block(Recipient).FontName, QStringLiteral("Liberation Mono"));
}

// What cannot be saved is refused before anything is stored, and a refused
// name leaves the dialog open with what was typed.
TEST_F(AddressCommandsTest, WhatCannotBeSavedIsRefused)
{
    // Each block with the message it must bring, or an empty message when it is to be saved under
    // its label: blank or empty text and a font over 255 points are refused, while a line break, a
    // tab and 255.4 points are accepted.
    const struct
    {
        const char* what;
        BlockRole role;
        TextBlock block;
        QString message; // empty: saved
    } blocks[] = {
        {"spaces", Recipient, block(QStringLiteral("   ")), QStringLiteral("Créez d'abord une adresse dans la zone de saisie.")},
        {"empty stamp", Sender, block(QString()), QStringLiteral("Créez d'abord un tampon-expéditeur dans la zone de saisie.")},
        {"too large a font", Recipient, block(QStringLiteral("x"), QStringLiteral("Arial"), 300),
         QStringLiteral("La police de cette adresse est trop grande pour être enregistrée : choisissez une taille de 255 points au plus.")},
        {"a line break", Recipient, block(QStringLiteral("\r\n")), QString()},
        {"a tab", Sender, block(QStringLiteral("\t")), QString()},
        {"255 points", Sender, block(QStringLiteral("x"), QStringLiteral("Arial"), 255.4f), QString()},
    };
    for (const auto& c : blocks) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the messages and dialogs checked belong to that case alone.
        ModalAnswers::reset();
        if (c.message.isEmpty()) {
            save(c.role, c.block, QString::fromUtf8(c.what));
            EXPECT_TRUE(stored(c.role).contains(QString::fromUtf8(c.what)));
        } else {
            // A refused block brings only a message box: nothing is queued for frmAdresses, and it
            // must not open.
            ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
            state.block(c.role).Text = c.block.Text;
            state.setStyle(c.role, c.block);
            AddressCommands::save(state, book, c.role, nullptr);
            EXPECT_EQ(messages(), QStringList{c.message});
            EXPECT_TRUE(ModalAnswers::shown<frmAdresses>().isEmpty()) << "no dialog";
        }
    }

    ModalAnswers::reset();
    state.block(Recipient).Text = QStringLiteral("une adresse");
    // 101 characters, one over the 100 a name may have.
    const QString tooLong(101, u'n');
    // Answers for a single dialog: an empty name, then spaces, then 101 characters, each refused
    // with a message while the dialog stays open for the next answer, then 100 characters, which
    // are saved.
    ModalAnswers::queue<frmAdresses>(Answer::type(QString()));
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    ModalAnswers::queue<frmAdresses>(Answer::type(QStringLiteral("   ")));
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    ModalAnswers::queue<frmAdresses>(Answer::type(tooLong));
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    ModalAnswers::queue<frmAdresses>(Answer::type(tooLong.left(100)));
    AddressCommands::save(state, book, Recipient, nullptr);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Indiquez un nom pour cette adresse."),
                                      QStringLiteral("Indiquez un nom pour cette adresse."),
                                      QStringLiteral("Le nom ne doit pas dépasser 100 caractères.")}));
    EXPECT_EQ(ModalAnswers::shown<frmAdresses>().size(), 1) << "one dialog, kept open";
    EXPECT_TRUE(stored(Recipient).contains(tooLong.left(100)));

    const int before = int(stored(Recipient).size());
    // A name typed and then dropped with Annuler or the close box stores nothing; the count is
    // compared with before.
    for (const Answer& answer : {Answer::cancel(), Answer::closeBox()}) {
        Answer typed = answer;
        typed.name = QStringLiteral("Annulé");
        ModalAnswers::queue<frmAdresses>(typed);
        AddressCommands::save(state, book, Recipient, nullptr);
    }
    EXPECT_EQ(stored(Recipient).size(), before);
}

// Names holding the characters a query would give a meaning to are names
// like any other: saved, listed, fetched and deleted.
TEST_F(AddressCommandsTest, NamesWithQuotesAndWildCards)
{
    // Double quotes, an apostrophe, the wildcard characters of LIKE and GLOB, and a string that
    // would change a query built by pasting it between quotes.
    const QStringList names{QStringLiteral("Dupont \"Jojo\""), QStringLiteral("l'ami"), QStringLiteral("100%_*[x]"),
                            QStringLiteral("\" OR \"\"=\"")};
    for (const QString& name : names)
        save(Recipient, block(QStringLiteral("Adresse de ") + name), name);
    // Differs from 100%_*[x] only in case, so it overwrites that entry and the count stays 4.
    save(Recipient, block(QStringLiteral("Adresse de 100% neuf")), QStringLiteral("100%_*[X]"));
    EXPECT_EQ(stored(Recipient).size(), 4);
    // Each listed row brings back the text saved under that row's name; the overwritten entry
    // carries its newer text.
    for (int row = 0; row < 4; ++row) {
        ModalAnswers::queue<frmAdresses>(Answer::pick(row));
        AddressCommands::fetch(state, book, Recipient, nullptr);
        const QString name = stored(Recipient)[row];
        EXPECT_EQ(state.block(Recipient).Text,
                  name == QStringLiteral("100%_*[X]") ? QStringLiteral("Adresse de 100% neuf") : QStringLiteral("Adresse de ") + name);
    }
    // Rows 0 and 1 are deleted after the confirmation's first button, OK; the other two remain in
    // their order.
    ModalAnswers::queue<frmSupprAdresses>(Delete::rows({0, 1}));
    ModalAnswers::queue<frmMsgBox>(1);
    const QStringList before = stored(Recipient);
    AddressCommands::remove(book, Recipient, nullptr);
    EXPECT_EQ(stored(Recipient), before.mid(2));
}

TEST_F(AddressCommandsTest, DeletingRemovesExactlyTheSelectedNamesOnceConfirmed)
{
    const QStringList five{QStringLiteral("Alice"), QStringLiteral("Bruno"), QStringLiteral("Chloé"),
                           QStringLiteral("Denis"), QStringLiteral("Élise")};
    for (const QString& name : five)
        save(Recipient, block(QStringLiteral("Adresse de ") + name), name);
    save(Sender, block(QStringLiteral("Moi")), QStringLiteral("Moi"));

    // Annuler in the confirmation, Annuler in the dialog, nothing selected: nothing goes.
    ModalAnswers::queue<frmSupprAdresses>(Delete::rows({0, 2, 4}));
    // Answer 2 is the confirmation's second button, Annuler (the buttons are checked below), so
    // nothing is deleted.
    ModalAnswers::queue<frmMsgBox>(2);
    AddressCommands::remove(book, Recipient, nullptr);
    ModalAnswers::queue<frmSupprAdresses>(Delete::cancel());
    AddressCommands::remove(book, Recipient, nullptr);
    // Pressing the button with nothing selected brings a message and no confirmation.
    ModalAnswers::queue<frmSupprAdresses>(Delete::rows({}));
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    AddressCommands::remove(book, Recipient, nullptr);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Vous n'avez pas sélectionné d'adresse à supprimer.")});
    EXPECT_EQ(stored(Recipient), five);

    // Rows 0, 2 and 4 are Alice, Chloé and Élise; Bruno and Denis remain, and the stamps' table is
    // untouched.
    ModalAnswers::queue<frmSupprAdresses>(Delete::rows({0, 2, 4}));
    ModalAnswers::queue<frmMsgBox>(1);
    AddressCommands::remove(book, Recipient, nullptr);
    EXPECT_EQ(stored(Recipient), (QStringList{QStringLiteral("Bruno"), QStringLiteral("Denis")}));
    EXPECT_EQ(stored(Sender), QStringList{QStringLiteral("Moi")});

    // The first delete dialog opened with its first entry current, selected and previewed.
    const frmSupprAdresses::Shown dialog = ModalAnswers::shown<frmSupprAdresses>().first();
    EXPECT_EQ(dialog.title, QStringLiteral("Adresses"));
    EXPECT_EQ(dialog.info, QStringLiteral("Sélectionner les adresses à supprimer."));
    EXPECT_EQ(dialog.names, five);
    EXPECT_EQ(dialog.current, 0);
    EXPECT_EQ(dialog.selected, QList<int>{0});
    EXPECT_EQ(dialog.previewEntry.Text, QStringLiteral("Adresse de Alice"));
    const frmMsgBox::Shown confirm = ModalAnswers::shown<frmMsgBox>().last();
    EXPECT_EQ(confirm.message, QStringLiteral("Veuillez confirmer la suppression des 3 adresse(s)."));
    EXPECT_EQ(confirm.pictureType, 4);
    EXPECT_EQ(confirm.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Annuler")}));

    // Every name of the stamps: the table is empty, and says so.
    ModalAnswers::queue<frmSupprAdresses>(Delete::rows({0}));
    ModalAnswers::queue<frmMsgBox>(1);
    AddressCommands::remove(book, Sender, nullptr);
    EXPECT_EQ(ModalAnswers::shown<frmMsgBox>().last().message, QStringLiteral("Veuillez confirmer la suppression des 1 tampon(s)."));
    ModalAnswers::reset();
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    AddressCommands::remove(book, Sender, nullptr);
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    AddressCommands::fetch(state, book, Sender, nullptr);
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    AddressCommands::remove(book, Sender, nullptr);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Il n'y a pas encore de tampons-expéditeur enregistré dans le fichier des tampons."),
                                      QStringLiteral("Il n'y a pas encore de tampon-expéditeur enregistré dans le fichier d'adresses."),
                                      QStringLiteral("Il n'y a pas encore de tampons-expéditeur enregistré dans le fichier des tampons.")}));
    EXPECT_TRUE(ModalAnswers::shown<frmSupprAdresses>().isEmpty());
}

// A name another copy of the program removed while the dialog was open is
// passed over; the others selected still go.
TEST_F(AddressCommandsTest, ANameRemovedMeanwhileIsSkipped)
{
    for (const char* name : {"Alice", "Bruno", "Chloé"})
        save(Recipient, block(QStringLiteral("x")), QString::fromUtf8(name));
    // A second connection to the same file, acting as another copy of the program.
    Database other = DBEngine::OpenDatabase(folder.file(QStringLiteral("Envolo.dat")), QStringLiteral("730415 Rimbo")).value();
    // The dialog shown for real: the other copy acts while it is open, then
    // the user selects the three names and confirms.
    QTimer::singleShot(0, [&] {
        other.connection()->execute(QStringLiteral("DELETE FROM Destinataire WHERE Nom = 'Bruno'"));
        auto* dialog = qobject_cast<frmSupprAdresses*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->lisAdresses->selectAll();
        dialog->cmdGo->click();
    });
    ModalAnswers::queue<frmMsgBox>(1);
    AddressCommands::remove(book, Recipient, nullptr);
    // Alice and Chloé are deleted and the already missing Bruno brings no message.
    EXPECT_TRUE(stored(Recipient).isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

// Deleting many entries shows how far it is; "Annuler" there rolls the
// whole deletion back, and says so.
TEST_F(AddressCommandsTest, ALongDeletionShowsItsProgressAndCanBeCancelled)
{
    // Alice plus 2999 rows the other connection inserts, named Nom 1 to Nom 2999 by the recursive
    // query.
    constexpr int kCount = 3000;
    save(Recipient, block(QStringLiteral("x")), QStringLiteral("Alice"));
    Database other = DBEngine::OpenDatabase(folder.file(QStringLiteral("Envolo.dat")), QStringLiteral("730415 Rimbo")).value();
    other.connection()->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                               "INSERT INTO Destinataire (Nom, Adresse, FontName, FontSize, FontBold, "
                                               "FontItalic, Alignment) SELECT 'Nom ' || i, 'x', 'DejaVu Serif', 12, 0, 0, 0 FROM n")
                                    .arg(kCount - 1));
    // Every row index, 0 to 2999, so all are selected.
    QList<int> all;
    for (int i = 0; i < kCount; ++i)
        all << i;

    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "left to finish");
        // -1 until the timer first finds the progress dialog.
        int seenAt = -1;
        QTimer watcher;
        // A zero-interval timer fires each time events are processed, including while the deletion
        // updates its progress dialog; only the first sighting is recorded and checked, and in the
        // first pass it cancels there.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!progress || seenAt >= 0)
                return;
            seenAt = progress->value();
            EXPECT_EQ(progress->maximum(), kCount);
            EXPECT_EQ(progress->labelText(), QStringLiteral("Suppression des entrées sélectionnées..."));
            if (cancel)
                progress->cancel();
        });
        watcher.start(0);
        ModalAnswers::queue<frmSupprAdresses>(Delete::rows(all));
        ModalAnswers::queue<frmMsgBox>(1);
        // Only the cancelled pass ends with a message box to answer.
        if (cancel)
            ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        AddressCommands::remove(book, Recipient, nullptr);
        EXPECT_GE(seenAt, 0) << "no progress was shown";
        // Cancelling rolls everything back, leaving all 3000 rows; left to finish, the pass
        // deletes them all.
        EXPECT_EQ(stored(Recipient).size(), cancel ? kCount : 0);
    }
    // One message in all, from the cancelled pass only.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Suppression annulée : aucune entrée n'a été supprimée.")});
}

// A table gone from the file: each command says the file is damaged and
// changes nothing.
TEST_F(AddressCommandsTest, ATableMissingIsToldAsADamagedFile)
{
    save(Sender, block(QStringLiteral("Moi")), QStringLiteral("Moi"));
    // The recipients' table is dropped; the stamps' table stays, so the damage concerns one table
    // only.
    book.bdAdr().connection()->execute(QStringLiteral("DROP TABLE Destinataire"));
    const QString damaged = QStringLiteral("Le fichier d'adresses Envolo.dat est endommagé : Envolo ne peut pas s'en servir.");
    state.block(Recipient).Text = QStringLiteral("une adresse");
    // One answer for each of the three commands' messages.
    for (int i = 0; i < 3; ++i)
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    AddressCommands::fetch(state, book, Recipient, nullptr);
    AddressCommands::save(state, book, Recipient, nullptr);
    AddressCommands::remove(book, Recipient, nullptr);
    EXPECT_EQ(messages(), (QStringList{damaged, damaged, damaged}));
    // Neither the failed fetch nor the failed save touched the envelope.
    EXPECT_EQ(state.block(Recipient).Text, QStringLiteral("une adresse"));
    EXPECT_EQ(stored(Sender), QStringList{QStringLiteral("Moi")});
}

// A name is as long as a reader counts it; what would show it otherwise
// than it is stored is refused.
TEST_F(AddressCommandsTest, NamesCountCharactersAsAReaderDoesAndHideNothing)
{
    const QString tooLong = QStringLiteral("Le nom ne doit pas dépasser 100 caractères.");
    const QString hidden = QStringLiteral("Le nom ne peut pas contenir de caractère de contrôle (saut de ligne, "
                                          "tabulation…) ni de marque de sens d'écriture : retirez-le.");
    // One character outside the BMP, two UTF-16 units: 100 of them are 200 units and are still
    // accepted.
    const QString thumb = QStringLiteral("\U0001F44D");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one character of five code points
    // An e followed by a combining accent, one character to a reader; it is stored as the single
    // precomposed é, and 100 of them fit while 101 do not.
    const QString eAcute = QStringLiteral("e\u0301");
    // 20 families are 20 characters of 100 code points; 21 are still only 21 characters but 105
    // code points, and are refused with their own message. Direction marks, isolates and control
    // characters are refused too.
    const struct
    {
        const char* what;
        QString typed;
        QString message; // empty: saved, under stored
        QString stored;
    } cases[] = {
        {"100 emoji", thumb.repeated(100), QString(), thumb.repeated(100)},
        {"100 letters and accents", eAcute.repeated(100), QString(), QStringLiteral("é").repeated(100)},
        {"101 letters and accents", eAcute.repeated(101), tooLong, QString()},
        {"20 families", family.repeated(20), QString(), family.repeated(20)},
        {"21 families, more than the file takes", family.repeated(21),
         QStringLiteral("Le nom ne doit pas dépasser 100 caractères ; certains symboles (émojis composés, drapeaux, "
                        "lettres à plusieurs accents) en comptent plusieurs."),
         QString()},
        {"a right-to-left override", QStringLiteral("Facture\u202Efdp.exe"), hidden, QString()},
        {"an isolate", QStringLiteral("Du\u2066pont"), hidden, QString()},
        {"a tab", QStringLiteral("Du\tpont"), hidden, QString()},
        {"a line break", QStringLiteral("Du\npont"), hidden, QString()},
        {"a bell", QStringLiteral("Du\apont"), hidden, QString()},
    };
    state.block(Recipient).Text = QStringLiteral("une adresse");
    state.setStyle(Recipient, block(QStringLiteral("une adresse")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModalAnswers::reset();
        // On a refusal the dialog stays open and takes the cancel queued next.
        ModalAnswers::queue<frmAdresses>(Answer::type(c.typed));
        if (!c.message.isEmpty()) {
            ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
            ModalAnswers::queue<frmAdresses>(Answer::cancel());
        }
        // Kept to show that a refused name stores nothing at all.
        const QStringList before = stored(Recipient);
        AddressCommands::save(state, book, Recipient, nullptr);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
            EXPECT_TRUE(stored(Recipient).contains(c.stored));
        } else {
            EXPECT_EQ(messages(), QStringList{c.message});
            EXPECT_EQ(stored(Recipient), before);
        }
    }
}

namespace {

// Byte order: memcmp over the shorter length, then the shorter string first; under it DUPONT,
// Dupont and dupont are three different names.
int binaryCompare(void*, int aBytes, const void* a, int bBytes, const void* b)
{
    const int c = std::memcmp(a, b, std::size_t(std::min(aBytes, bBytes)));
    return c != 0 ? c : aBytes - bBytes;
}

} // namespace

// Names the collation calls one ("DUPONT", "Dupont", "dupont"), left by
// rules that told letter cases apart in a file whose index could not be
// rebuilt since: deleting removes the row selected, not another of them.
TEST_F(AddressCommandsTest, DeletingRemovesTheSelectedRowAmongNamesThatCompareEqual)
{
    // Closed, so the raw connection below is the only one at work on the file.
    book.close();
    const QString dat = folder.file(QStringLiteral("Envolo.dat"));
    {
        auto opened = dbConnection::open(dat, QByteArrayLiteral("730415 Rimbo"), dbConnection::Mode::Existing);
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        auto raw = opened.value();
        // On this connection only, the collation of that name compares bytes, so the three
        // spellings can be inserted side by side.
        ASSERT_EQ(sqlite3_create_collation_v2(raw->handle(), dbCollation::Name, SQLITE_UTF8, nullptr, binaryCompare, nullptr),
                  SQLITE_OK);
        for (const char* name : {"DUPONT", "Dupont", "dupont"})
            ASSERT_TRUE(raw->run(QStringLiteral("INSERT INTO Destinataire (Nom, Adresse) VALUES (?, ?)"),
                                 {QString::fromLatin1(name), QStringLiteral("Adresse de ") + QString::fromLatin1(name)})
                            .ok());
        raw->execute(QStringLiteral("PRAGMA user_version = 1"));
    }
    // Reopened through the program, whose own collation compares the three names as equal.
    AddressBook reopened;
    reopened.open(dat, QStringLiteral("730415 Rimbo"), nullptr, {});
    reopened.finishOpening();
    ASSERT_TRUE(reopened.usable());
    // The rows as the table holds them: the file's index is not to be
    // trusted for names it calls equal.
    const auto rows = [&] {
        dbResult<dbStatement> st =
            reopened.bdAdr().connection()->prepare(QStringLiteral("SELECT Nom FROM Destinataire NOT INDEXED ORDER BY rowid"));
        QStringList list;
        while (st && st->step().value())
            list << st->value(0).toString();
        return list;
    };
    // Two passes: row 2 alone, then rows 0 and 1 of what is left.
    const QList<int> selected[] = {{2}, {0, 1}};
    for (const QList<int>& rowsSelected : selected) {
        ModalAnswers::reset();
        const QStringList before = rows();
        ModalAnswers::queue<frmSupprAdresses>(Delete::rows(rowsSelected));
        ModalAnswers::queue<frmMsgBox>(1);
        AddressCommands::remove(reopened, Recipient, nullptr);
        ASSERT_EQ(ModalAnswers::shown<frmSupprAdresses>().size(), 1);
        const QStringList listed = ModalAnswers::shown<frmSupprAdresses>().first().names;
        QStringList expected = before;
        // removeOne takes away one occurrence of each listed name, so deleting another row that
        // compares equal would fail the comparison.
        for (const int row : rowsSelected)
            expected.removeOne(listed[row]);
        EXPECT_EQ(rows(), expected) << "listed: " << listed.join(u',').toStdString();
        EXPECT_TRUE(messages().isEmpty());
    }
}

#ifdef Q_OS_UNIX
// A file that may only be read: its entries are fetched; saving and
// deleting say why they cannot, and change nothing.
TEST_F(AddressCommandsTest, AFileThatMayOnlyBeReadIsFetchedFromAndSaysWhyItCannotBeWritten)
{
    save(Recipient, block(QStringLiteral("Adresse d'Alice")), QStringLiteral("Alice"));
    book.close();
    const QString dat = folder.file(QStringLiteral("Envolo.dat"));
    const QByteArray file = QFile::encodeName(dat);
    const QByteArray dir = QFile::encodeName(folder.path());
    // Run as root, permissions would not stop writing, so the folder and file are given to the
    // nobody user and the child runs without rights; without such a user the test is skipped.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            GTEST_SKIP() << "no unprivileged user to run as";
        ASSERT_EQ(::chown(dir.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chown(file.constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    ::chmod(file.constData(), 0444);
    const QByteArray before = folder.read(QStringLiteral("Envolo.dat"));
    // The child does the work and returns a report: the fetched text, each message, and how many
    // delete dialogs opened.
    const QByteArray got = child::report([&]() -> QByteArray {
        if (!child::becomeUnprivileged())
            return "cannot drop rights";
        AddressBook readOnly;
        readOnly.open(dat, QStringLiteral("730415 Rimbo"), nullptr, {});
        readOnly.finishOpening();
        Envelope fetched;
        ModalAnswers::queue<frmAdresses>(Answer::pick(0));
        AddressCommands::fetch(fetched, readOnly, Recipient, nullptr);
        fetched.block(Sender).Text = QStringLiteral("Moi");
        // Save and remove each bring one message, and remove opens no dialog.
        for (int i = 0; i < 2; ++i)
            ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        AddressCommands::save(fetched, readOnly, Sender, nullptr);
        AddressCommands::remove(readOnly, Recipient, nullptr);
        QStringList report{fetched.block(Recipient).Text};
        for (const SystemMessageBox::Shown& s : ModalAnswers::shown<SystemMessageBox>())
            report << s.text;
        report << QString::number(ModalAnswers::shown<frmSupprAdresses>().size());
        return report.join(u'|').toUtf8();
    });
    ::chmod(dir.constData(), 0700);
    const QString why = QStringLiteral("Le fichier d'adresses Envolo.dat est ouvert en lecture seule : le fichier est en lecture seule.\r\n");
    EXPECT_EQ(QString::fromUtf8(got), (QStringList{QStringLiteral("Adresse d'Alice"),
                                                   why + QStringLiteral("Ce tampon ne peut pas y être enregistré."),
                                                   why + QStringLiteral("Aucune adresse ne peut en être supprimée."),
                                                   QStringLiteral("0")})
                                          .join(u'|'));
    // The file is byte for byte as before, and no other file, hidden ones included, was left
    // beside it.
    EXPECT_EQ(folder.read(QStringLiteral("Envolo.dat")), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Envolo.dat")});

    // A folder that may only be read (the program's, once locked): the file
    // in it is used read-only, and the user is told so at start-up.
    ::chmod(file.constData(), 0644);
    ::chmod(dir.constData(), 0555);
    // With the file writable but its folder read-only, the book opens read-only (readOnly() is 1)
    // and the first message names both the file and the folder.
    const QByteArray told = child::report([&]() -> QByteArray {
        if (!child::becomeUnprivileged())
            return "cannot drop rights";
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        AddressBook readOnly;
        readOnly.open(dat, QStringLiteral("730415 Rimbo"), nullptr, {});
        readOnly.finishOpening();
        const QList<SystemMessageBox::Shown> shown = ModalAnswers::shown<SystemMessageBox>();
        return (QString::number(readOnly.readOnly()) + u'|' + (shown.isEmpty() ? QString() : shown[0].text)).toUtf8();
    });
    ::chmod(dir.constData(), 0700);
    EXPECT_EQ(QString::fromUtf8(told),
              QStringLiteral("1|Envolo utilise le fichier d'adresses %1 en lecture seule : son dossier %2 est en lecture seule.\r\n"
                             "Vous pouvez y récupérer des adresses, mais pas en enregistrer ni en supprimer.")
                  .arg(dat, folder.path()));
}
#endif

// A new, empty address file is never started beside the program while the
// user's one lies elsewhere (or the other way round) without saying where each is.
TEST_F(AddressCommandsTest, ANewFileIsToldWithTheOtherOneThatExists)
{
    const QString existing = folder.file(QStringLiteral("Envolo.dat"));
    QDir(folder.path()).mkdir(QStringLiteral("ailleurs"));
    const QString fresh = folder.file(QStringLiteral("ailleurs/Envolo.dat"));
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    AddressBook other;
    // The last argument is the path of the other, existing file; the new one is created empty, and
    // one message names both paths.
    other.open(fresh, QStringLiteral("730415 Rimbo"), nullptr, {}, existing);
    other.finishOpening();
    EXPECT_TRUE(other.usable());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Envolo a commencé un nouveau fichier d'adresses, vide : %1\r\n"
                                                     "Un autre fichier d'adresses se trouve dans %2 ; Envolo ne s'en sert "
                                                     "pas ici. Pour retrouver ses adresses, copiez-le à la place du "
                                                     "nouveau, Envolo fermé.")
                                          .arg(fresh, existing)});
    // Once made, it is the user's: no word at the next start.
    other.close();
    // Cleared, so the second opening is shown to say nothing at all.
    ModalAnswers::reset();
    AddressBook again;
    again.open(fresh, QStringLiteral("730415 Rimbo"), nullptr, {}, existing);
    again.finishOpening();
    EXPECT_TRUE(messages().isEmpty());
}
