/*
 * Runs the postal-code lookup dialog. buildParts lays out and wires the controls, and load takes a
 * shared index or opens the file. search fills the result list from PostalCodeSearch, and insert
 * turns the chosen row into an address line and accepts. Closing, done and the destructor each
 * call unload, which runs once and empties the list before closing the file. lookUp shows the
 * window modally and returns the chosen line.
 */
#include "postalcodes/frmCP.h"

#include "controls/mTwipsLayout.h"
#include "controls/tvxOwnerLBox1.h"
#include "core/DialogFont.h"
#include "core/FileLocations.h"
#include "core/PostalCodeFile.h"
#include "core/Units.h"
#include "platform/IRecordset.h"
#include "postalcodes/PostalCodeRows.h"
#include "platform/widgets/mSystemMenu.h"
#include "system/widgets/AnswerableDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTableView>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>

namespace {

// The field's length limit and width in each mode: by town, by postal code.
constexpr int kMaxLength[] = {255, 5};
// Widths are in the layout's units and go through Units::pixels when the mode changes; index 0 is
// town mode, index 1 postal-code mode.
constexpr int kFieldWidth[] = {3495, 1095};
// Each with its access key (Alt+I reaches the field), as every control has one.
const char* const kPrompt[] = {"&Indiquer une ville:", "&Indiquer un code postal:"};

// Every control of the window in the dialog font.
template <typename W>
W* place(W* w, const char* name, int left, int top, int width, int height)
{
    // Returns the widget itself so it can be created, placed and stored in one expression.
    mTwipsLayout::place(w, name, left, top, width, height)->setFont(DialogFont::plain());
    return w;
}

QString openFailure()
{
    return QStringLiteral("Impossible d'ouvrir le fichier CP.dat\r\n"
                          "Vérifiez que ce fichier est présent dans le répertoire de l'application.\r\n"
                          "A défaut, réinstallez l'application.");
}

} // namespace

frmCP::frmCP(const FileLocations& locations, QWidget* owner, std::shared_ptr<const PostalCodeIndex> towns)
    : QDialog(owner)
{
    buildParts();
    load(locations.postalCodeFile(), std::move(towns));
}

frmCP::~frmCP()
{
    unload();
}

void frmCP::buildParts()
{
    setObjectName(QStringLiteral("frmCP"));
    setWindowTitle(QStringLiteral("Codes Postaux"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    setFont(DialogFont::plain());
    setFixedSize(Units::pixels(8160), Units::pixels(6195));

    optChoix[0] = place(new QRadioButton(QStringLiteral("Chercher le code postal d'une &ville"), this), "optChoix(0)",
                        480, 120, 3135, 255);
    optChoix[1] = place(new QRadioButton(QStringLiteral("Chercher une ville à partir d'un code &postal"), this),
                        "optChoix(1)", 480, 480, 3615, 255);
    // Checked before the toggled signals are connected below, so chooseMode does not run here; the
    // prompt, length and width are set for town mode directly.
    optChoix[0]->setChecked(true);
    lblCherche = place(new QLabel(QString::fromUtf8(kPrompt[0]), this), "lblCherche", 120, 960, 2055, 255);
    txtCherche = place(new QLineEdit(this), "txtCherche", 2400, 840, kFieldWidth[0], 375);
    txtCherche->setMaxLength(kMaxLength[0]);
    // The prompt names the field for screen readers.
    lblCherche->setBuddy(txtCherche);
    cmdCherche = place(new QPushButton(QStringLiteral("&Chercher"), this), "cmdCherche", 6120, 840, 1695, 375);
    lblFound = place(new QLabel(this), "lblFound", 480, 1800, 5535, 255);
    lblFound->setFont(DialogFont::sized(8.25, true));
    tvxCherche = place(new tvxOwnerLBox1(this), "tvxCherche", 120, 2160, 7935, 3375);
    tvxCherche->hwnd()->setAccessibleName(QStringLiteral("Résultats de la recherche"));
    cmdQuit = place(new QPushButton(QStringLiteral("&Quitter"), this), "cmdQuit", 2993, 5640, 2175, 375);
    cmdInserer = place(new QPushButton(QStringLiteral("I&nsérer dans l'adresse"), this), "cmdInsérer", 240, 5640, 2535, 375);
    cmdInserer->setToolTip(QStringLiteral("Met le code postal et la localité de la ligne choisie en dernière ligne "
                                          "de l'adresse du destinataire"));
    // Stays off until a row can be chosen; the selection handlers and search() turn it on.
    cmdInserer->setEnabled(false);
    // No button answers Enter: a search runs from "Chercher" only.
    for (QPushButton* b : {cmdCherche, cmdQuit, cmdInserer}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The results by Alt+R; Enter on a row inserts it, as a double-click does.
    auto* toResults = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_R), this);
    connect(toResults, &QShortcut::activated, this, [this] { tvxCherche->hwnd()->setFocus(Qt::ShortcutFocusReason); });
    // The filter sees the view's key presses first, so Enter on a row can insert it (eventFilter).
    tvxCherche->hwnd()->installEventFilter(this);
    // Typing is what the window is for: the field has the focus first.
    txtCherche->setFocus(Qt::OtherFocusReason);
    setTabOrder(optChoix[0], optChoix[1]);
    setTabOrder(optChoix[1], txtCherche);
    setTabOrder(txtCherche, cmdCherche);
    setTabOrder(cmdCherche, tvxCherche);
    setTabOrder(tvxCherche, cmdInserer);
    setTabOrder(cmdInserer, cmdQuit);

    // Only the button being switched on acts, so each mode change runs chooseMode once rather than
    // once per toggle.
    for (int i : {0, 1})
        connect(optChoix[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                chooseMode(i);
        });
    connect(cmdCherche, &QPushButton::clicked, this, &frmCP::search);
    connect(cmdQuit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdInserer, &QPushButton::clicked, this, &frmCP::insert);
    connect(tvxCherche, &tvxOwnerLBox1::DblClick, this, &frmCP::insert);
    // "Insérer" is there for a row the user chose or reached with the keys.
    connect(tvxCherche->hwnd()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { cmdInserer->setEnabled(currentRow() >= 0); });
    // Both signals are watched, as the current row and the selection can change separately.
    connect(tvxCherche->hwnd()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { cmdInserer->setEnabled(currentRow() >= 0); });
}

void frmCP::load(const QString& path, std::shared_ptr<const PostalCodeIndex> towns)
{
    // The size command is greyed whatever happens next, even when the file fails to open.
    mSystemMenu::SetSystemMenuItemState(this, false);
    if (towns) {
        // A shared index goes through the explicit constructor, so closing the window leaves it
        // open.
        m_dbCP.emplace(std::move(towns));
        return;
    }
    dbResult<PostalCodeSearch> opened = PostalCodeSearch::open(path);
    if (opened) {
        m_dbCP.emplace(std::move(opened.value()));
        return;
    }
    // The window still opens, with Chercher disabled; exec passes that state on in Shown.
    SystemMessageBox::show(parentWidget(), openFailure());
    cmdCherche->setEnabled(false);
}

void frmCP::chooseMode(int index)
{
    lblCherche->setText(QString::fromUtf8(kPrompt[index]));
    // The field is emptied before the shorter limit is set, so nothing typed in town mode gets cut
    // down into a code.
    txtCherche->clear();
    txtCherche->setMaxLength(kMaxLength[index]);
    txtCherche->resize(Units::pixels(kFieldWidth[index]), txtCherche->height());
}

void frmCP::search()
{
    // A text that keeps no letter or digit once accents and apostrophes are
    // set aside would match every town.
    if (PostalCodeFile::isBlankSearch(txtCherche->text())) {
        SystemMessageBox::show(this, QStringLiteral("Entrez un critère de recherche."));
        return;
    }
    // Checked after the blank test, so an empty search is reported even with no file open.
    if (!m_dbCP)
        return;
    std::shared_ptr<IRecordset> found;
    if (!optChoix[0]->isChecked()) {
        found = m_dbCP->byCode(PostalCodeSearch::readCode(txtCherche->text()));
    } else {
        // The user sees each hyphen become a space, as towns are written.
        for (qsizetype at = txtCherche->text().indexOf(u'-'); at >= 0; at = txtCherche->text().indexOf(u'-'))
            txtCherche->setText(txtCherche->text().replace(at, 1, u' '));
        // The search uses the field's text after the replacements, so "AIX-EN-PROVENCE" is
        // searched as "AIX EN PROVENCE".
        found = m_dbCP->byTown(txtCherche->text());
    }
    tvxCherche->setItems(std::move(found));
    lblFound->setText(QStringLiteral("%1 réponse(s) à la requête").arg(tvxCherche->ItemCount()));
    // A single result counts as chosen (currentRow), so Insérer can be on without a click.
    cmdInserer->setEnabled(currentRow() >= 0);
}

int frmCP::currentRow() const
{
    // The order is the list's own index, then the view's current row if it lies inside the list,
    // then row 0 when there is exactly one result; otherwise -1.
    if (tvxCherche->ItemCount() <= 0)
        return -1;
    if (tvxCherche->ListIndex() >= 0)
        return tvxCherche->ListIndex();
    const QModelIndex current = tvxCherche->hwnd()->currentIndex();
    if (current.isValid() && current.row() < tvxCherche->ItemCount())
        return current.row();
    // A lone town needs no choosing.
    return tvxCherche->ItemCount() == 1 ? 0 : -1;
}

void frmCP::insert()
{
    const std::shared_ptr<IRecordset> rows = tvxCherche->Items();
    const int row = currentRow();
    // setAbsolutePosition also rejects a row beyond the record set, so a stale row does nothing.
    if (!rows || row < 0 || !rows->setAbsolutePosition(row))
        return;
    const QString town = rows->Fields(PostalCodeRows::Acheminement).toString();
    const QString line5 = rows->Fields(PostalCodeFile::Ligne5).toString();
    const qint64 code = rows->Fields(PostalCodeFile::CP).toLongLong();
    // A row with no routing name or no positive code inserts nothing, and the window stays open.
    if (town.isEmpty() || code <= 0)
        return;
    // A locality's line 5 goes above the code line.
    m_chosen = (line5.isEmpty() ? QString() : line5 + QStringLiteral("\r\n"))
               + QStringLiteral("%1 %2").arg(code, 5, 10, QLatin1Char('0')).arg(town);
    // m_chosen is set before accepting. For code 6000 and town NICE it reads "06000 NICE",
    // preceded by Ligne5 and a CRLF when that field is not empty.
    accept();
}

bool frmCP::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvxCherche->hwnd() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter with no row to insert is not consumed and goes on to QDialog's own handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && currentRow() >= 0) {
            insert();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCP::keyPressEvent(QKeyEvent* event)
{
    // No cancel button: Escape does not close the window.
    if (event->key() == Qt::Key_Escape) {
        // Returning before QDialog::keyPressEvent keeps it from rejecting the dialog on Escape.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmCP::closeEvent(QCloseEvent* event)
{
    // Releases the rows and the file before the base handler closes the window.
    unload();
    QDialog::closeEvent(event);
}

int frmCP::exec()
{
    // Centred on the owner's frame when there is an owner; otherwise the position is left as it
    // is.
    if (parentWidget())
        move(parentWidget()->frameGeometry().center() - rect().center());
    // The check turns false once unload has run, as it does in done() when a button closes the
    // window.
    return AnswerableDialog::exec(*this, Shown{windowTitle(), cmdCherche->isEnabled()},
                                  [this] { return !m_unloaded; });
}

void frmCP::done(int result)
{
    // accept() and reject() both end here, so the list and the file are released whichever button
    // closed the window.
    unload();
    QDialog::done(result);
}

void frmCP::unload()
{
    // done, closeEvent and the destructor can all reach this point; the flag makes every call
    // after the first do nothing.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The list lets go of its rows before the file goes.
    tvxCherche->setItems(nullptr);
    // For a shared index, m_dbCP owns no file, so close() leaves it open.
    if (m_dbCP)
        m_dbCP->close();
}

QString frmCP::lookUp(const FileLocations& locations, QWidget* owner, std::shared_ptr<const PostalCodeIndex> towns)
{
    // The window is on the stack and still exists after exec returns, so its chosen line can be
    // read. The destructor's unload then does nothing if done already ran.
    frmCP window(locations, owner, std::move(towns));
    window.exec();
    return window.chosenLine();
}
