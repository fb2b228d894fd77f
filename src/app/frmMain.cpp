#include "frmMain.h"

#include "EnvelopePrinting.h"
#include "EnvelopeSketch.h"
#include "MainSettings.h"
#include "PrinterChoice.h"
#include "TextBlocks.h"
#include "cTextBox.h"
#include "controls/tvxCommonCommand.h"
#include "platform/mSystemMenu.h"

#include <QCloseEvent>
#include <QLoggingCategory>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

// Timing of the window's first paint and of the quit, for the benchmarks:
// QT_LOGGING_RULES="envolo.startup.debug=true".
Q_LOGGING_CATEGORY(lcStartup, "envolo.startup", QtWarningMsg)

frmMain::frmMain(const QString& programFolder, IPrinter& printer, QWidget* parent)
    : QMainWindow(parent), m_programFolder(programFolder), m_printer(printer)
{
    m_ui.setupUi(this);
    connectCommands();
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    startUp();
    if (lcStartup().isDebugEnabled())
        centralWidget()->installEventFilter(this);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == centralWidget()) {
        centralWidget()->removeEventFilter(this);
        qCDebug(lcStartup, "first paint");
    }
    return QMainWindow::eventFilter(watched, event);
}

frmMain::~frmMain()
{
    shutDown();
}

QString frmMain::settingsPath() const
{
    return MainSettings::settingsPath(m_programFolder);
}

void frmMain::connectCommands()
{
    connect(m_ui.cmdQuit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui.cmdImprimer, &QPushButton::clicked, this, [this] { EnvelopePrinting::print(m_ui, m_printer, this); });
    connect(m_ui.tvxImprimante, &tvxCommonCommand::Click, this,
            [this] { PrinterChoice::choosePrinterAndBin(m_ui, m_printer, m_programFolder, this); });
    connect(m_ui.cboFormat, &QComboBox::currentIndexChanged, m_ui.picEnv, &EnvelopeSketch::showFormat);
    connect(m_ui.cmdDestinataire, &QPushButton::clicked, this,
            [this] { TextBlocks::showFrame(m_ui, TextBlocks::Recipient); });
    connect(m_ui.cmdExpediteur, &QPushButton::clicked, this,
            [this] { TextBlocks::showFrame(m_ui, TextBlocks::Sender); });
    connect(m_ui.cmdFont, &QPushButton::clicked, this, [this] { TextBlocks::chooseFont(m_ui.txtDestinataire); });
    connect(m_ui.cmdFontExpediteur, &QPushButton::clicked, this,
            [this] { TextBlocks::chooseFont(m_ui.txtExpediteur); });
    for (int i = 0; i < 2; ++i)
        connect(m_ui.cmdVirgule[i], &QPushButton::clicked, this, [this, i] { TextBlocks::removeCommas(m_ui, i); });
    for (int i = 0; i < 3; ++i) {
        const auto alignment = static_cast<std::int16_t>(i);
        connect(m_ui.optAlignement[i], &QRadioButton::toggled, this, [this, alignment](bool on) {
            if (on)
                m_ui.txtDestinataire->setAlignment(alignment);
        });
        connect(m_ui.optAlignementExpediteur[i], &QRadioButton::toggled, this, [this, alignment](bool on) {
            if (on)
                m_ui.txtExpediteur->setAlignment(alignment);
        });
    }
}

void frmMain::startUp()
{
    mSystemMenu::SetSystemMenuItemState(this, false);
    MainSettings::restorePrinter(m_ui, m_printer, settingsPath());
    // The address file opens here.
    MainSettings::restoreFormatAndBlocks(m_ui, settingsPath());
}

void frmMain::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    MainSettings::save(m_ui, settingsPath());
    qCDebug(lcStartup, "settings written");
}

void frmMain::closeEvent(QCloseEvent* event)
{
    shutDown();
    event->accept();
}
