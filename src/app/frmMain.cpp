/*
 * Runs the main window where one envelope is composed. The constructor builds the controls, wires
 * buttons and menus to the command helpers, and restores the last run's settings into m_envelope.
 * The slow work (asking the print server for the printer, opening the address file and loading the
 * towns) waits in startBackgroundWork until the first paint or FirstPaintWait, whichever comes
 * first, and is started once. Commands that need the printer call finishPrinterRestore to wait for
 * it, and address commands start the background work before use. shutDown writes the settings back
 * once, from closeEvent or the destructor.
 */
#include "app/frmMain.h"

#include "addressbook/AddressCommands.h"
#include "app/EnvelopePrinting.h"
#include "app/EnvelopeSketch.h"
#include "app/HelpCommands.h"
#include "app/PrinterCalibration.h"
#include "app/PrinterChoice.h"
#include "app/SeriesCommand.h"
#include "app/TextBlocks.h"
#include "app/cAddressCheckLine.h"
#include "app/cOutcomeLine.h"
#include "app/cTextBox.h"
#include "app/frmFormatPerso.h"
#include "app/frmPosition.h"
#include "controls/tvxCommonCommand.h"
#include "core/AddressCheck.h"
#include "core/PostalCodeIndex.h"
#include "core/CustomEnvelope.h"
#include "core/EnvelopePage.h"
#include "core/FileLocations.h"
#include "core/MainSettings.h"
#include "core/PdfDestination.h"
#include "platform/IPrinter.h"
#include "platform/widgets/mSystemMenu.h"
#include "postalcodes/frmCP.h"
#include "preview/frmApercu.h"
#include "system/widgets/SystemMessageBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

// Timing of the window's first paint and of the quit, for the benchmarks:
// QT_LOGGING_RULES="envolo.startup.debug=true".
Q_LOGGING_CATEGORY(lcStartup, "envolo.startup", QtWarningMsg)

frmMain::frmMain(const FileLocations& locations, PrinterService& printers, IPrinter& printer, QWidget* parent)
    : QMainWindow(parent), m_locations(locations), m_settings(m_locations), m_printers(printers),
      m_printer(printer)
{
    // The controls must exist before connectControls, the address check line and the connections
    // below can reach them.
    m_ui.setupUi(this);
    m_view.connectControls();
    cAddressCheckLine::under(m_ui.txtDestinataire, m_ui.optAlignement, m_towns);
    // No document the program saves ever takes the place of its own files.
    m_printer.setGuardedFiles(PdfDestination::programFiles(m_locations));
    connectCommands();
    connectMenus();
    adjustSize();
    // adjustSize has already fixed the window's size, so subtracting rect().center() puts the
    // window's centre on the centre of the primary screen's free area. With no screen, the window
    // stays where Qt places it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Runs after the connections are made, so any signals the restored settings raise reach their
    // slots.
    startUp();
    // The filter is removed again on the first paint of the central widget.
    centralWidget()->installEventFilter(this);
    // A window that is never shown (or never painted) still gets its
    // printer and address file.
    QTimer::singleShot(FirstPaintWait, this, &frmMain::startBackgroundWork);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only the first paint counts: the filter is removed at once. The work is posted with a zero
    // timer so that it starts after the paint, not inside it.
    if (event->type() == QEvent::Paint && watched == centralWidget()) {
        centralWidget()->removeEventFilter(this);
        qCDebug(lcStartup, "first paint");
        // What start-up asks of the print server and the address file waits
        // until the window is on the screen: both take a core for a while.
        QTimer::singleShot(0, this, &frmMain::startBackgroundWork);
    }
    // The event goes on unchanged; the filter only watches.
    return QMainWindow::eventFilter(watched, event);
}

frmMain::~frmMain()
{
    // Covers a window destroyed without being closed; after a close, m_shutDown makes this call do
    // nothing.
    shutDown();
}

void frmMain::connectCommands()
{
    // close() goes through closeEvent, which saves the settings.
    connect(m_ui.cmdQuit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui.cmdImprimer, &QPushButton::clicked, this,
            [this] {
                // Printing needs the restored printer, so this waits for the print server. The
                // outcome line is then cleared so the previous envelope's result is not taken for
                // this one's.
                finishPrinterRestore();
                m_ui.lblResultat->tell(QString());
                EnvelopePrinting::print(m_envelope, m_printer, m_settings, this,
                                        [this](const QString& text) { m_ui.lblResultat->tell(text); });
            });
    connect(m_ui.tvxImprimante, &tvxCommonCommand::Click, this,
            [this] {
                finishPrinterRestore();
                // The printer and feed pictures are redrawn only when a choice was made; the
                // calibration command is refreshed either way.
                if (PrinterChoice::choosePrinterAndBin(m_envelope, m_printer, m_printers, m_settings, this)) {
                    m_view.showPrinter();
                    m_view.showFeedPictures();
                }
                showCalibrationCommand();
            });
    connect(m_ui.cmdApercu, &QPushButton::clicked, this, [this] {
        // The preview does not wait for the print server: until it has
        // answered, no calibration is outlined.
        const QPointF shift = printerRestored() ? EnvelopePage::storedShift(m_printer, m_settings) : QPointF();
        frmApercu::preview(m_envelope, m_locations, this, shift);
    });
    // The sketch follows every index change, including those set by code. activated fires only on
    // the user's choice, even of the entry already shown, so the size dialog opens only then.
    connect(m_ui.cboFormat, &QComboBox::currentIndexChanged, m_ui.picEnv, &EnvelopeSketch::showFormat);
    connect(m_ui.cboFormat, &QComboBox::activated, this, [this](int index) {
        if (index == CustomEnvelope::Index)
            chooseCustomFormat();
    });
    connect(m_ui.cmdDestinataire, &QPushButton::clicked, this, [this] { showFrame(BlockRole::Recipient); });
    connect(m_ui.cmdExpediteur, &QPushButton::clicked, this, [this] { showFrame(BlockRole::Sender); });
    connect(m_ui.cmdFont, &QPushButton::clicked, this,
            [this] { chooseFont(BlockRole::Recipient); });
    connect(m_ui.cmdFontExpediteur, &QPushButton::clicked, this,
            [this] { chooseFont(BlockRole::Sender); });
    for (cTextBox* box : {m_ui.txtDestinataire, m_ui.txtExpediteur})
        connect(box, &cTextBox::insertionCut, m_ui.lblResultat, &cOutcomeLine::tell);
    // Index 0 is the recipient and 1 the sender, the same order in which frmMainUi fills
    // cmdVirgule and the other paired controls.
    for (int i = 0; i < 2; ++i) {
        const BlockRole role = i == 0 ? BlockRole::Recipient : BlockRole::Sender;
        connect(m_ui.cmdVirgule[i], &QPushButton::clicked, this,
                [this, role] {
                    TextBlocks::removeCommas(m_envelope, role);
                    m_view.showBlock(role);
                });
    }
    for (int i = 0; i < 2; ++i) {
        const BlockRole role = i == 0 ? BlockRole::Recipient : BlockRole::Sender;
        connect(i == 0 ? m_ui.tvxEdit : m_ui.tvxEditExpediteur, &tvxCommonCommand::Click, this,
                [this, role] {
                    // Starts opening the address file if that has not begun, so the address book
                    // is being opened before it is used.
                    startBackgroundWork();
                    AddressCommands::fetch(m_envelope, m_addresses, role, this);
                    m_view.showBlock(role);
                });
        connect(i == 0 ? m_ui.tvxSave : m_ui.tvxSaveExpediteur, &tvxCommonCommand::Click, this,
                [this, role] {
                    startBackgroundWork();
                    AddressCommands::save(m_envelope, m_addresses, role, this);
                });
    }
}

void frmMain::connectMenus()
{
    connect(m_ui.mnuCP, &QAction::triggered, this, [this] {
        // The towns the address check read, shared: the file is read once.
        const std::shared_ptr<const PostalCodeIndex> towns = m_towns.wait();
        const QString line = frmCP::lookUp(m_locations, this, towns);
        // An empty line means no code was chosen, and the text stays as it was.
        if (line.isEmpty())
            return;
        // The recipient frame is brought forward so the change is seen.
        showFrame(BlockRole::Recipient);
        const QString block = AddressCheck::withPostalLine(m_ui.txtDestinataire->text(), line, towns.get());
        // One step the user can undo (Ctrl+Z), as a correction is.
        m_ui.txtDestinataire->selectAll();
        // Any "\r\n" in the block becomes "\n" before it replaces the selected text.
        m_ui.txtDestinataire->insertPlainText(QString(block).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    });
    for (int i = 0; i < 2; ++i) {
        const BlockRole role = i == 0 ? BlockRole::Recipient : BlockRole::Sender;
        connect(m_ui.mnuAdresses[i], &QAction::triggered, this,
                [this, role] {
                    startBackgroundWork();
                    AddressCommands::remove(m_addresses, role, this);
                });
    }
    connect(m_ui.mnuSerie, &QAction::triggered, this, [this] {
        // The series needs the restored printer and the loaded towns, so it waits for both.
        finishPrinterRestore();
        SeriesCommand::open(m_envelope, m_view.printerShown(), m_printer, m_settings, m_addresses, m_locations, this,
                            m_towns.wait());
    });
    // The command's state is recomputed each time the menu opens, so it reflects whatever the
    // print server has answered by then.
    connect(m_ui.mnuOptions, &QMenu::aboutToShow, this, &frmMain::showCalibrationCommand);
    connect(m_ui.mnuCalage, &QAction::triggered, this, [this] {
        finishPrinterRestore();
        PrinterCalibration::calibrate(m_envelope, m_printer, m_settings, this);
    });
    connect(m_ui.mnuPosition, &QAction::triggered, this,
            [this] {
                frmPosition::choose(m_envelope.format, m_settings, this);
                // The envelope takes the placement from the settings once the window has closed,
                // whatever the user did there.
                m_envelope.placement = m_settings.recipientPlacement();
            });
    connect(m_ui.mnuAide[0], &QAction::triggered, this, [this] { HelpCommands::openHelp(m_locations, this); });
    connect(m_ui.mnuAide[1], &QAction::triggered, this, [] { HelpCommands::showAbout(); });
}

void frmMain::showFrame(BlockRole role)
{
    const bool recipient = role == BlockRole::Recipient;
    QGroupBox* shown = recipient ? m_ui.fraDestinataire : m_ui.fraExpediteur;
    QGroupBox* hidden = recipient ? m_ui.fraExpediteur : m_ui.fraDestinataire;
    QPushButton* selected = recipient ? m_ui.cmdDestinataire : m_ui.cmdExpediteur;
    QPushButton* other = recipient ? m_ui.cmdExpediteur : m_ui.cmdDestinataire;
    // Fonts and focus are left alone when the frame is already showing.
    if (!shown->isHidden())
        return;
    // The other button goes back to 8-point regular, and the chosen one becomes 10-point bold.
    QFont regular = other->font();
    regular.setBold(false);
    regular.setPointSizeF(8);
    other->setFont(regular);
    QFont marked = selected->font();
    marked.setPointSizeF(10);
    marked.setBold(true);
    selected->setFont(marked);
    // Checking it in the exclusive button group unchecks the other, so the checked state follows
    // the frame shown.
    selected->setChecked(true);
    hidden->hide();
    shown->show();
    (recipient ? m_ui.txtDestinataire : m_ui.txtExpediteur)->setFocus();
}

void frmMain::chooseFont(BlockRole role)
{
    TextBlocks::chooseFont(m_envelope, role);
    m_view.showBlock(role);
}

void frmMain::chooseCustomFormat()
{
    // A cancel or an unusable size gives nullopt, leaving format and customMm untouched.
    if (const auto size = frmFormatPerso::ask(m_envelope.customMm, this)) {
        m_envelope.format = CustomEnvelope::Index;
        m_envelope.customMm = *size;
        // A failed settings write is reported, but the envelope keeps the new size for this run.
        if (const auto error = m_settings.setCustomEnvelope(size->width(), size->height());
            error != EnvoloSettings::Error::None)
            SystemMessageBox::show(this, m_settings.notSavedMessage(error));
    }
    // Runs in both cases, so the controls match the envelope's format even when the user cancelled
    // after picking the custom entry.
    m_view.showFormat();
}

void frmMain::startUp()
{
    mSystemMenu::SetSystemMenuItemState(this, false);
    // Placement, sender text, then format and blocks are restored into m_envelope before
    // showComposition draws all of them.
    m_envelope.placement = m_settings.recipientPlacement();
    MainSettings::restoreSenderText(m_envelope, m_settings);
    MainSettings::restoreFormatAndBlocks(m_envelope, m_settings);
    m_view.showComposition();
}

void frmMain::startBackgroundWork()
{
    // The paint, the timer and any command may all call this; only the first call gets past the
    // flag.
    if (m_backgroundStarted)
        return;
    m_backgroundStarted = true;
    // The printer comes when the print server has answered; the window does
    // not wait for it.
    m_printerStartup = new PrinterStartup(
        m_printers, m_settings.printer(), [this](const PrinterService::Startup& answer) { restorePrinter(answer); },
        this);
    // The address file opens on a thread of its own: its password takes a
    // deliberate while to check.
    m_addresses.open(m_locations.addressFile(), m_settings.databasePassword(), this,
                     [this] { disableAddressCommands(); }, m_locations.otherAddressFile());
    // Loading the towns starts here; m_towns.wait() later blocks on it.
    m_towns.load();
}

void frmMain::finishAddressFileOpen()
{
    // Starting first makes sure there is an opening to finish.
    startBackgroundWork();
    m_addresses.finishOpening();
}

void frmMain::disableAddressCommands()
{
    for (tvxCommonCommand* command : {m_ui.tvxEdit, m_ui.tvxEditExpediteur, m_ui.tvxSave, m_ui.tvxSaveExpediteur})
        command->setEnabled(false);
    // Greys the "Supprimer des adresses" menu as a whole.
    m_ui.mnuInutilise[0]->menuAction()->setEnabled(false);
}

void frmMain::restorePrinter(const PrinterService::Startup& answer)
{
    // The printer list is set before MainSettings::restorePrinter, which restores the stored
    // printer and returns whether that fully succeeded.
    m_printers.keep(answer.current, answer.caps);
    m_printer.setPrinterList(answer.list);
    // What was found up to a failure is shown; the way to feed envelopes
    // only for a printer fully restored.
    const bool restored = MainSettings::restorePrinter(m_envelope, m_printer, m_settings);
    m_view.showPrinter();
    if (restored) {
        m_view.showFeedPictures();
        m_view.showFeedingInstructions();
    }
    showCalibrationCommand();
    // A silent server is the only case that changes the labels here: lblServeur is shown in the
    // area where the paper bin line was.
    if (answer.list.server == printing::Server::Silent) {
        // Otherwise the window would offer the PDF printer alone without a word.
        m_ui.lblServeur->setText(
            QStringLiteral("Le serveur d'impression ne répond pas : Envolo enregistre les enveloppes en PDF."));
        m_ui.lblPaperBin->hide();
        m_ui.lblServeur->show();
    }
    qCDebug(lcStartup, "printer restored");
}

void frmMain::showCalibrationCommand()
{
    // Until the print server has answered, the printer is taken to be the
    // one remembered: the menu does not wait for the server.
    const bool toFile =
        printerRestored() ? m_printer.printsToFile() : PrinterService::isPdfPrinter(m_settings.printer());
    // An empty reason enables the command and clears its tips. Any other text greys it and is
    // shown as both tip and status tip.
    const QString why = PrinterCalibration::unavailableReason(toFile);
    m_ui.mnuCalage->setEnabled(why.isEmpty());
    m_ui.mnuCalage->setToolTip(why);
    m_ui.mnuCalage->setStatusTip(why);
}

void frmMain::finishPrinterRestore()
{
    startBackgroundWork();
    // Makes sure m_printerStartup exists before finish() waits on it; the pointer is still null if
    // neither the paint nor the timer has run yet.
    m_printerStartup->finish();
}

bool frmMain::printerRestored() const
{
    // False while the background work has not begun, since the pointer is still null.
    return m_printerStartup && m_printerStartup->finished();
}

void frmMain::shutDown()
{
    // A close followed by destruction reaches here twice; the flag keeps the settings from being
    // written a second time.
    if (m_shutDown)
        return;
    m_shutDown = true;
    // The program quits all the same; the user learns that the choices made
    // in this run will not be there next time, and why.
    if (const auto error = MainSettings::save(m_envelope, m_settings); error != EnvoloSettings::Error::None)
        SystemMessageBox::show(this, m_settings.notSavedMessage(error));
    qCDebug(lcStartup, "settings written");
    // The address book closes after the settings are written.
    m_addresses.close();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    shutDown();
    // The close is never refused, even when the settings could not be saved.
    event->accept();
}
