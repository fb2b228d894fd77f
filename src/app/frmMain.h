#pragma once

#include "addressbook/AddressBook.h"
#include "app/EnvelopeView.h"
#include "app/PrinterStartup.h"
#include "app/frmMainUi.h"
#include "core/Envelope.h"
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "core/PostalTowns.h"

#include <QMainWindow>
#include <QString>

class IPrinter;

// The start-up window, where the envelope is composed. Opening it restores
// the previous run's settings from Envolo.ini (where locations says); closing
// it by any means writes them back.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    frmMain(const FileLocations& locations, PrinterService& printers, IPrinter& printer,
            QWidget* parent = nullptr);
    ~frmMain() override;

    frmMainUi& ui() { return m_ui; }
    // The envelope the window composes, and its controls showing it.
    const Envelope& envelope() const { return m_envelope; }
    Envelope& envelope() { return m_envelope; }
    EnvelopeView& view() { return m_view; }
    // Where the program's files lie.
    const FileLocations& locations() const { return m_locations; }
    // The printer is restored once the print server has answered, after the
    // window has painted; this waits for it (for tests and for the commands
    // that need the printer).
    void finishPrinterRestore();
    bool printerRestored() const;
    // The address file opens on a thread of its own; this waits for it (for
    // tests: a file that cannot be used is told and the commands disabled).
    void finishAddressFileOpen();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectCommands();
    void connectMenus();
    void startUp();
    void shutDown();
    // Asks for the printer and opens the address file, once: after the first
    // paint, or FirstPaintWait after opening for a window not painted by then,
    // or when a command needs them first.
    void startBackgroundWork();
    void restorePrinter(const PrinterService::Startup& answer);
    // Shows one block's frame and marks its button; nothing when it is already shown.
    void showFrame(BlockRole role);
    void chooseFont(BlockRole role);
    // "Personnalisé…" chosen in the format list: asks for the size; the
    // format chosen before stays when the user cancels.
    void chooseCustomFormat();
    void disableAddressCommands();
    // Greys "Calage de l'imprimante..." for the PDF printer, with its reason as the tip.
    void showCalibrationCommand();

    frmMainUi m_ui;
    Envelope m_envelope = Envelope::designed();
    EnvelopeView m_view{m_ui, m_envelope};
    FileLocations m_locations;
    EnvoloSettings m_settings;
    PrinterService& m_printers;
    IPrinter& m_printer;
    static constexpr int FirstPaintWait = 400; // ms
    bool m_shutDown = false;
    bool m_backgroundStarted = false;
    PrinterStartup* m_printerStartup = nullptr;
    AddressBook m_addresses;
    // The towns addresses are checked against, read after the first paint.
    PostalTowns m_towns{m_locations.postalCodeFile()};
};
