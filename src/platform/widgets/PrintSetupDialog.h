#pragma once

#include "platform/PrinterFacts.h"
#include "system/cupsDiscovery.h"
#include "system/printing.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class PrinterDiscovery;
class PrinterService;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The system's print dialogs as this program's platform has them, over the
// CUPS printers: "Configuration de l'impression" (printer, paper size, paper
// source, orientation) and "Imprimer" (printer, page range, copies, print to
// file). mPrintDlg::PrintDlg opens them; nothing else should need to.
//
// Tests answer the dialog through ModalAnswers: each queued answer is taken by
// the next exec() in place of showing the window. An answer is a function that
// may work the dialog's controls as a user would and returns true for "OK",
// false for "Annuler"; choose() and cancel() build the usual ones. Every
// exec(), answered or shown, is recorded first with what the window showed at
// opening. A test that wants the real window instead drives it from a QTimer:
// the dialog is then QApplication::activeModalWidget(), objectName
// "PrintSetupDialog".
//
// While it is open the dialog looks for printers on the network that the
// print server has no queue for; each one found joins the list, and choosing
// it has the server make its queue (the dialog says so and waits for it, OK
// being unavailable meanwhile).
class PrintSetupDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Kind { Setup, Print };

    // What the dialog opens with and hands back.
    struct Settings
    {
        QString printer;           // must be one of the printers listed
        int paperBin = 0;          // paper-bin code; one the printer lacks selects its default
        qint16 paperSize = 0;      // paper-size code; one the printer lacks selects its default
        qint16 paperWidth = 0;     // tenths of a millimetre, for DMPAPER_USER
        qint16 paperLength = 0;
        qint16 orientation = 1;    // 1 portrait, 2 landscape
        int copies = 1;
        bool collate = false;
        int range = 0;             // 0 all pages, 1 pages from-to, 2 selection
        int fromPage = 1, toPage = 1, minPage = 1, maxPage = 1;
        bool printToFile = false;
        bool pagesEnabled = true, selectionEnabled = true, printToFileEnabled = true, printToFileShown = true;
    };

    PrintSetupDialog(Kind kind, const PrinterService& service, const QList<printing::PrinterEntry>& printers,
                     const Settings& start, QWidget* owner = nullptr);
    ~PrintSetupDialog() override;

    Kind kind() const { return m_kind; }
    // The choice as the controls hold it.
    Settings settings() const;
    // What the chosen printer offers.
    const PrinterFacts& currentFacts() const;

    int exec() override;

    // The controls, for tests that work the dialog as a user would.
    QComboBox* cboNom = nullptr;
    QLabel* lblEtat = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblOu = nullptr;
    QLabel* lblCommentaire = nullptr;
    QComboBox* cboTaille = nullptr;
    QComboBox* cboAlimentation = nullptr;
    QRadioButton* optPortrait = nullptr;
    QRadioButton* optPaysage = nullptr;
    QRadioButton* optTout = nullptr;
    QRadioButton* optPages = nullptr;
    QRadioButton* optSelection = nullptr;
    QSpinBox* txtDe = nullptr;
    QSpinBox* txtA = nullptr;
    QSpinBox* txtCopies = nullptr;
    QCheckBox* chkAssemblees = nullptr;
    QCheckBox* chkFichier = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;

    // What one exec() showed at opening.
    struct Shown
    {
        QString title;
        Kind kind = Kind::Setup;
        QStringList printers;   // as listed, in order
        QString printer;        // selected
        QStringList sources;    // the selected printer's paper sources, as listed
        QString source;         // selected; empty when the printer lists none
        QStringList papers;
        QString paper;
        QStringList buttons;
    };
    using Answer = std::function<bool(PrintSetupDialog&)>;
    static constexpr const char* ModalKind = "PrintSetupDialog";
    // Chooses the printer and the source with that bin code (when listed), then
    // "OK"; a printer that is not listed is answered with "Annuler".
    static Answer choose(const QString& printer, int paperBin);
    // "Annuler" without touching anything.
    static Answer cancel();

    // Selects the printer in the list and shows what it offers; false when it is not listed.
    bool selectPrinter(const QString& name);
    // Selects the paper source with that bin code; false when the printer lists none.
    bool selectBin(int binCode);

private:
    void buildSetupPart(QWidget* parent, QHBoxLayout* row);
    void buildPrintPart(QWidget* parent, QHBoxLayout* row);
    void showPrinter(int index);
    void updateOrientationPicture();
    void updateRange();
    const PrinterFacts& factsFor(int index) const;
    // A printer found on the network joins the list, before the PDF printer.
    void addFound(const cupsDiscovery::Found& printer);
    // A printer found on the network and not yet a queue: shown as found,
    // made a queue only once the user chooses it (OK), never by browsing.
    void showDiscovered(const cupsDiscovery::Found& printer);
    void prepare(const QString& name);
    void onPrepared(const QString& name, bool ok);
    void chooseCurrent();

    Kind m_kind;
    const PrinterService& m_service;
    QList<printing::PrinterEntry> m_printers;
    // Asked once per printer; references to them stay valid as others are added.
    mutable std::map<QString, PrinterFacts> m_facts;
    QLabel* imaOrientation = nullptr;
    QString m_shownPrinter;
    bool m_acceptWhenPrepared = false;
    PrinterDiscovery* m_discovery = nullptr;
};
