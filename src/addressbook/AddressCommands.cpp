/*
 * Runs the address-book commands: fetch, save, remove and the series pick. Each one opens the
 * role's table into the book's shared tbl, reads its names in name order and shows a dialog over
 * them. A name's place in that list is also its row in tbl, so the dialog's chosen index is turned
 * back into a record with setAbsolutePosition, never by looking the name up again. Every failure
 * is told to the user through tell and ends the command. tbl is closed when the user cancels or
 * when its names cannot be read.
 */
#include "addressbook/AddressCommands.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressStore.h"
#include "addressbook/EntryName.h"
#include "addressbook/cSaveNameBox.h"
#include "addressbook/frmAdresses.h"
#include "addressbook/frmSupprAdresses.h"
#include "addressbook/mAddressFile.h"
#include "core/Envelope.h"
#include "dialogs/frmMsgBox.h"
#include "system/rounding.h"
#include "system/widgets/SystemMessageBox.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QLabel>
#include <QPushButton>

namespace AddressCommands {

namespace {

// Largest font size save accepts, compared after rounding half to even: 255.5 rounds to 256 and is
// refused, while 254.5 rounds to 254 and is accepted.
constexpr double kLargestSize = 255; // points

// The book finishes opening its file before being asked whether it can be used, so each command
// checks a fully opened file. A false result stops the command with no message from here.
bool ready(AddressBook& book)
{
    book.finishOpening();
    return book.usable();
}

void tell(QWidget* owner, const QString& text)
{
    SystemMessageBox::show(owner, text);
}

// A file opened for reading only: the user is told why nothing can be
// written to it, with what could not be done.
bool writable(AddressBook& book, const QString& refused, QWidget* owner)
{
    if (!book.readOnly())
        return true;
    // The reason the book gives comes first, then the refused action on the next line after a
    // CRLF.
    tell(owner, QStringLiteral("Le fichier d'adresses Envolo.dat est ouvert en lecture seule : %1\r\n%2")
                    .arg(book.readOnlyReason(), refused));
    return false;
}

// Opens the role's table into tbl; tells the user when it cannot.
bool openTable(AddressBook& book, BlockRole role, Recordset::Type type, QWidget* owner)
{
    // fetch and pickRecipients ask for a snapshot, which they only read; save and remove ask for a
    // dynaset, whose rows they change.
    dbResult<Recordset> rs = book.bdAdr().OpenRecordset(AddressStore::query(role), type);
    if (!rs) {
        tell(owner, mAddressFile::commandFailureMessage(rs.error()));
        return false;
    }
    // The new record set replaces whatever tbl held, so every later step of the command, and the
    // dialog built over tbl, works on this one.
    book.tbl() = std::move(rs.value());
    return true;
}

// Every name of tbl, in its order.
dbResult<QStringList> namesOf(Recordset& tbl)
{
    QStringList names;
    // RecordCount only sizes the reservation. The loop itself runs until Eof and leaves the cursor
    // there, so callers position tbl again before reading a row.
    names.reserve(tbl.RecordCount());
    for (tbl.MoveFirst(); !tbl.Eof(); tbl.MoveNext()) {
        const dbResult<QVariant> name = tbl.Fields(QStringLiteral("Nom"));
        // The first name that cannot be read ends the walk, and its error is returned instead of
        // the list.
        if (!name)
            return name.error();
        names << name.value().toString();
    }
    return names;
}

// The names of the role's table, or a message and a closed tbl.
std::optional<QStringList> listedNames(AddressBook& book, QWidget* owner)
{
    dbResult<QStringList> names = namesOf(book.tbl());
    if (names)
        return names.value();
    tell(owner, mAddressFile::commandFailureMessage(names.error()));
    // Closing here means a caller that gets nullopt has nothing left to do but return.
    book.tbl().Close();
    return std::nullopt;
}

// Only the space counts as blank: a block of line breaks or tabs is saved.
bool blank(const QString& text)
{
    // An empty text has no character to disprove it and counts as blank. A text of only spaces is
    // blank; one holding a letter, a tab or a line break is not.
    for (const QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

QString storeFailure(const dbError& error, BlockRole role)
{
    // Only an Invalid error is read as the file refusing the font; every other kind gets the
    // file's general command message.
    if (error.kind != dbError::Kind::Invalid)
        return mAddressFile::commandFailureMessage(error);
    return role == BlockRole::Recipient
               ? QStringLiteral("Cette adresse n'a pas pu être enregistrée : le fichier d'adresses refuse sa police.")
               : QStringLiteral("Ce tampon n'a pas pu être enregistré : le fichier d'adresses refuse sa police.");
}

} // namespace

void fetch(Envelope& envelope, AddressBook& book, BlockRole role, QWidget* owner)
{
    // The checks short-circuit in order, so the table is opened only for a usable book; each
    // failure has already been told or needs no message.
    if (!ready(book) || !openTable(book, role, Recordset::dbOpenSnapshot, owner))
        return;
    Recordset& tbl = book.tbl();
    // An empty table is told in the role's words instead of opening a dialog with nothing to pick.
    if (tbl.RecordCount() == 0) {
        tell(owner, role == BlockRole::Recipient
                        ? QStringLiteral("Il n'y a pas encore d'adresse enregistrée dans le fichier d'adresses.")
                        : QStringLiteral("Il n'y a pas encore de tampon-expéditeur enregistré dans le fichier d'adresses."));
        tbl.Close();
        return;
    }
    const std::optional<QStringList> names = listedNames(book, owner);
    if (!names)
        return;
    frmAdresses dialog(tbl, owner);
    dialog.setPickNames(*names);
    // Index 0 is the first name in name order, so the dialog opens with an entry already chosen.
    dialog.cboAdresses->setCurrentIndex(0);
    dialog.cboAdresses->show();
    dialog.lblInfo->setText(QStringLiteral("Sélectionner un nom dans la liste."));
    dialog.cmdGo->setText(QStringLiteral("&Sélectionner"));
    dialog.exec();
    // Any other tag, such as "OK" from cmdGo, goes on to read the chosen row.
    if (dialog.Tag() == QLatin1String("Cancel")) {
        tbl.Close();
        return;
    }
    // The combo box holds the names in tbl's order, so its index is the row's absolute position. A
    // position that cannot be taken becomes a NoCurrentRow error, so that one branch below reports
    // both kinds of failure.
    dbResult<TextBlock> entry = tbl.setAbsolutePosition(dialog.cboAdresses->currentIndex()).ok()
                                    ? AddressStore::entryOf(tbl)
                                    : dbResult<TextBlock>(dbError::make(dbError::Kind::NoCurrentRow, QString()));
    if (!entry) {
        // RowDeleted means another copy of the program removed the row after tbl was read; it gets
        // its own message, and every other error gets the file's general one.
        if (entry.error().kind == dbError::Kind::RowDeleted)
            tell(owner, role == BlockRole::Recipient
                            ? QStringLiteral("Cette adresse a été supprimée entre-temps par une autre copie d'Envolo.")
                            : QStringLiteral("Ce tampon a été supprimé entre-temps par une autre copie d'Envolo."));
        else
            tell(owner, mAddressFile::commandFailureMessage(entry.error()));
        return;
    }
    // The style is applied from the whole entry first, then the entry's text is copied into the
    // role's block.
    envelope.setStyle(role, entry.value());
    envelope.block(role).Text = entry.value().Text;
}

void save(const Envelope& envelope, AddressBook& book, BlockRole role, QWidget* owner)
{
    const bool recipient = role == BlockRole::Recipient;
    // Readiness and writability are checked before anything about the block, so a read-only file
    // is reported even when the block is empty.
    if (!ready(book) || !writable(book,
                                  recipient ? QStringLiteral("Cette adresse ne peut pas y être enregistrée.")
                                            : QStringLiteral("Ce tampon ne peut pas y être enregistré."),
                                  owner))
        return;
    const TextBlock& block = envelope.block(role);
    // A block of spaces only, or an empty one, is refused before the table is opened.
    if (blank(block.Text)) {
        tell(owner, recipient ? QStringLiteral("Créez d'abord une adresse dans la zone de saisie.")
                              : QStringLiteral("Créez d'abord un tampon-expéditeur dans la zone de saisie."));
        return;
    }
    // The size is checked before the table is opened, so a refused size costs no database work.
    if (roundHalfEven(block.FontSize) > kLargestSize) {
        tell(owner, recipient ? QStringLiteral("La police de cette adresse est trop grande pour être enregistrée : "
                                               "choisissez une taille de 255 points au plus.")
                              : QStringLiteral("La police de ce tampon est trop grande pour être enregistrée : "
                                               "choisissez une taille de 255 points au plus."));
        return;
    }
    // A dynaset, because the store below needs AddNew and Edit on tbl.
    if (!openTable(book, role, Recordset::dbOpenDynaset, owner))
        return;
    Recordset& tbl = book.tbl();
    const std::optional<QStringList> names = listedNames(book, owner);
    if (!names)
        return;
    frmAdresses dialog(tbl, owner);
    // The existing names are offered so the user can pick one to overwrite.
    dialog.setSaveNames(*names);
    dialog.cboAdressesSave->show();
    dialog.lblInfo->setText(
        recipient ? QStringLiteral("Donner un nom unique à cette adresse ou sélectionner un nom existant pour écraser l'adresse") +
                        QStringLiteral(" correspondante.")
                  : QStringLiteral("Donner un nom unique à ce tampon ou sélectionner un nom existant pour écraser le tampon") +
                        QStringLiteral(" correspondant."));
    dialog.cmdGo->setText(QStringLiteral("&Sauvegarder"));
    // A name the file cannot take is refused with the dialog still open, as typed.
    dialog.setGoCheck([&dialog, role] { return EntryName::refusal(EntryName::stored(dialog.cboAdressesSave->text()), role); });
    dialog.exec();
    if (dialog.Tag() == QLatin1String("Cancel")) {
        tbl.Close();
        return;
    }
    // The name is normalized exactly as the go check saw it, so the name that passed the check is
    // the one stored. A failure is told, and tbl is closed either way.
    if (const dbError e = AddressStore::store(tbl, EntryName::stored(dialog.cboAdressesSave->text()), block); !e.ok())
        tell(owner, storeFailure(e, role));
    tbl.Close();
}

namespace {

// Returns true only for Ok, and the box has no owner window. With 3 rows and the recipient role,
// it asks the user to confirm the deletion of "3 adresse(s).".
bool confirmed(int count, BlockRole role)
{
    return frmMsgBox::ask(nullptr, frmMsgBox::Icon::Question, frmMsgBox::Buttons::OkCancel,
                          QStringLiteral("Veuillez confirmer la suppression des ") + QString::number(count) +
                              (role == BlockRole::Recipient ? QStringLiteral(" adresse(s).")
                                                            : QStringLiteral(" tampon(s).")))
           == frmMsgBox::Reply::Ok;
}

// Deletes the rows of tbl the user selected, by their place in tbl (the
// order the names were listed in), all of them or none: never by looking a
// name up again, which could find another entry the collation calls equal.
// A row another copy removed meanwhile is passed over. Many rows show a
// progress window whose "Annuler" rolls everything back (cancelled is set).
dbError deleteRows(AddressBook& book, const QList<int>& rows, QWidget* owner, bool& cancelled)
{
    // Progress is updated, and Annuler looked at, once every 250 deletions: 600 rows update at 250
    // and 500, then to 600 after the loop.
    constexpr int kStep = 250;
    Recordset& tbl = book.tbl();
    // If the transaction cannot begin, nothing is deleted and its error is returned with cancelled
    // left unchanged.
    dbResult<dbTransaction> transaction = book.bdAdr().BeginTrans();
    if (!transaction)
        return transaction.error();
    QProgressDialog progress(QStringLiteral("Suppression des entrées sélectionnées..."), QStringLiteral("Annuler"), 0,
                             int(rows.size()), owner);
    progress.setObjectName(QStringLiteral("prgSuppression"));
    progress.setWindowTitle(QGuiApplication::applicationDisplayName());
    progress.setWindowModality(Qt::ApplicationModal);
    // More than 1000 rows show the window at once; with fewer, it appears only if the work lasts a
    // second.
    progress.setMinimumDuration(rows.size() > 4 * kStep ? 0 : 1000);
    // Without auto reset, reaching the maximum leaves the window as it is instead of resetting it.
    progress.setAutoReset(false);
    int done = 0;
    // From the last: a deleted row leaves the set, and the rows after it move up.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        dbError error = tbl.setAbsolutePosition(*row);
        if (error.ok())
            error = tbl.Delete();
        // A row already gone, whether found while positioning or by Delete, is counted and passed
        // over rather than treated as a failure.
        if (!error.ok() && error.kind != dbError::Kind::RowDeleted)
            return error; // rolled back
        if (++done % kStep == 0) {
            progress.setValue(done); // lets the window repaint and hear "Annuler"
            if (progress.wasCanceled()) {
                cancelled = true;
                return {}; // rolled back
            }
        }
    }
    progress.setValue(done);
    // The commit is reached only when every row was deleted or found gone, and its own error is
    // what the caller reports.
    return transaction->commit();
}

} // namespace

void remove(AddressBook& book, BlockRole role, QWidget* owner)
{
    const bool addresses = role == BlockRole::Recipient;
    // The checks run in order: a usable book, a writable file, then the table opened for changes.
    // Each check has told its own failure.
    if (!ready(book) ||
        !writable(book,
                  addresses ? QStringLiteral("Aucune adresse ne peut en être supprimée.")
                            : QStringLiteral("Aucun tampon ne peut en être supprimé."),
                  owner) ||
        !openTable(book, role, Recordset::dbOpenDynaset, owner))
        return;
    Recordset& tbl = book.tbl();
    // An empty table ends the command before the dialog, with a message naming the role's file.
    if (tbl.RecordCount() == 0) {
        tell(owner, QStringLiteral("Il n'y a pas encore ") +
                        (addresses ? QStringLiteral("d'adresse enregistrée dans le fichier des adresses.")
                                   : QStringLiteral("de tampons-expéditeur enregistré dans le fichier des tampons.")));
        tbl.Close();
        return;
    }
    const std::optional<QStringList> names = listedNames(book, owner);
    if (!names)
        return;
    frmSupprAdresses dialog(tbl, owner);
    dialog.lblInfo->setText(QStringLiteral("Sélectionner ") + (addresses ? QStringLiteral("les adresses à supprimer.")
                                                                         : QStringLiteral("les tampons-expéditeur à supprimer.")));
    dialog.setNames(*names);
    dialog.setCurrentRow(0);
    dialog.exec();
    // Anything but Cancel goes on. An empty selection is told instead of asked about.
    if (dialog.Tag() != QLatin1String("Cancel")) {
        const QList<int> rows = dialog.selectedRows();
        if (rows.isEmpty())
            tell(owner, QStringLiteral("Vous n'avez pas sélectionné ") +
                            (addresses ? QStringLiteral("d'adresse à supprimer.") : QStringLiteral("de tampon à supprimer.")));
        else if (confirmed(int(rows.size()), role)) {
            // Told once the transaction has ended: no lock is held while the user reads.
            bool cancelled = false;
            // An error is told with the file's general message, and a cancel with its own message.
            if (const dbError e = deleteRows(book, rows, owner, cancelled); !e.ok())
                tell(owner, mAddressFile::commandFailureMessage(e));
            else if (cancelled)
                tell(owner, QStringLiteral("Suppression annulée : aucune entrée n'a été supprimée."));
        }
    }
    tbl.Close();
}

// Returns an empty list on every failure before the dialog. After it, the list holds only rows
// that were read successfully.
QList<SeriesRecipient> pickRecipients(AddressBook& book, QWidget* owner)
{
    QList<SeriesRecipient> picked;
    if (!ready(book) || !openTable(book, BlockRole::Recipient, Recordset::dbOpenSnapshot, owner))
        return picked;
    Recordset& tbl = book.tbl();
    if (tbl.RecordCount() == 0) {
        tell(owner, QStringLiteral("Il n'y a pas encore d'adresse enregistrée dans le fichier d'adresses."));
        tbl.Close();
        return picked;
    }
    const std::optional<QStringList> names = listedNames(book, owner);
    if (!names)
        return picked;
    frmSupprAdresses dialog(tbl, owner);
    dialog.lblInfo->setText(QStringLiteral("Sélectionner les adresses à imprimer."));
    dialog.cmdGo->setText(QStringLiteral("&Ajouter"));
    dialog.setNames(*names);
    dialog.setCurrentRow(0);
    dialog.exec();
    if (dialog.Tag() != QLatin1String("Cancel")) {
        // Rows are read in the order selectedRows gives them, and each is named by the listed name
        // at the same index.
        for (const int row : dialog.selectedRows()) {
            dbResult<TextBlock> entry = tbl.setAbsolutePosition(row).ok()
                                            ? AddressStore::entryOf(tbl)
                                            : dbResult<TextBlock>(dbError::make(dbError::Kind::NoCurrentRow, QString()));
            // An entry another copy removed meanwhile is passed over.
            if (entry)
                picked << SeriesRecipient{entry.value().Text, (*names)[row], 0};
            else if (entry.error().kind != dbError::Kind::RowDeleted) {
                // Any other read error is told and discards what was already picked, so the caller
                // gets no recipients rather than part of the selection.
                tell(owner, mAddressFile::commandFailureMessage(entry.error()));
                picked.clear();
                break;
            }
        }
    }
    tbl.Close();
    return picked;
}

} // namespace AddressCommands
