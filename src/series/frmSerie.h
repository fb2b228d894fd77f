#pragma once

#include "core/SeriesJob.h"
#include "core/SeriesRecipient.h"
#include "series/SeriesSources.h"
#include "system/outputFile.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class EnvoloSettings;
class PostalCodeIndex;
class IPrinter;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class SeriesListModel;
class PageDescription;
class cLabelChoice;

// "Impression en série": many envelopes in one job. Addresses come from the
// address file, CSV files and vCard files, in any mix, and are listed with a
// check box each; each is laid out in the recipient block's font and
// alignment, with the sender stamp, format, printer and bin of the main
// window, and one whose block does not fit the envelope is flagged.
// "Aperçu" shows the envelope of the address under the cursor; "Imprimer"
// sends one job with a page per checked address, with a progress bar and a
// cancel button while the pages are made, and tells how it went.
//
// Tests answer it through ModalAnswers: the queued function acts on the
// window as a person would; the window closes after it unless it did.
class frmSerie : public QDialog
{
    Q_OBJECT
public:
    // What the series is printed with, and the other windows it opens.
    struct Context
    {
        SeriesJob::Setup setup;
        IPrinter& printer;
        EnvoloSettings& settings;
        QString printerText; // the printer and bin, as the main window shows them
        // The stored addresses the user picks; none when the address file cannot be used.
        std::function<QList<SeriesRecipient>(QWidget*)> pickStored;
        // Shows an envelope with this recipient, as the preview of one envelope does.
        std::function<void(const QString& recipient, QWidget*)> preview;
        // Shows a sheet of labels as it is printed.
        std::function<void(const PageDescription& sheet, QWidget*)> previewSheet;
        // The towns addresses are checked against; none: the writing alone.
        std::shared_ptr<const PostalCodeIndex> towns;
    };

    frmSerie(Context context, QWidget* owner);
    ~frmSerie() override;

    QPushButton* cmdAdresses = nullptr;
    QPushButton* cmdCsv = nullptr;
    QPushButton* cmdVCard = nullptr;
    QPushButton* cmdVider = nullptr;
    QPushButton* cmdCorriger = nullptr; // "Corriger les adresses"
    QPushButton* cmdAnnulerCorrection = nullptr; // "Annuler la correction"
    QListView* lisDestinataires = nullptr;
    cLabelChoice* fraImprimerSur = nullptr;
    QLabel* lblImprimante = nullptr;
    QLabel* lblNombre = nullptr;
    QLabel* lblAlerte = nullptr;
    QProgressBar* prgSerie = nullptr;
    QPushButton* cmdAnnuler = nullptr;
    QPushButton* cmdApercu = nullptr;
    QPushButton* cmdImprimer = nullptr;
    QPushButton* cmdFermer = nullptr;

    SeriesListModel& list() { return *m_list; }
    // Adds addresses, as the source buttons do, and tells what was passed
    // over; sourceFile, when they come from one, is never written over.
    void addRecipients(const QList<SeriesRecipient>& recipients, const QStringList& skipped = {},
                       const QString& sourceFile = {});
    void setCurrentRow(int row);

    int exec() override;
    void done(int result) override;

    struct Shown
    {
        QString title;
        QString printer;
        bool addressFile = false; // the address file can be used
    };
    using Answer = std::function<void(frmSerie&)>;
    static constexpr const char* ModalKind = "frmSérie";

    // Opens the window over owner.
    static void run(Context context, QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void connectCommands();
    void showCounts();
    void preview();
    void print();
    // Labels or envelopes: every address checked again for what it goes on.
    void mediumChanged();
    // Why an address does not fit what it goes on (empty when it fits), for
    // what it goes on now: a check that lets the user type on meanwhile
    // keeps to the values it started with.
    std::function<QString(const QString&)> problemCheck() const;
    // "l'enveloppe" or "l'étiquette".
    QString medium() const;
    void previewLabels(int row);
    void printLabels(const QList<SeriesRecipient>& recipients);
    // What a print of the series goes out as: the name its document is
    // saved under, and what the user is told of it.
    struct Output
    {
        QString saveTitle;
        QString fileName;
        std::function<QString(const JobOutcome&, int count)> sent;
        std::function<QString(const JobOutcome&)> failed;
        QString cancelled;
    };
    using Print = std::function<SeriesJob::Result(IPrinter&, const QList<SeriesRecipient>&, const SeriesJob::Progress&)>;
    // The series printed by print, the document's file asked for first when
    // the printer saves to a file, and how the job ended told once known.
    void send(const QList<SeriesRecipient>& recipients, const Output& output, const Print& print);
    void saveLabelChoice();
    bool confirmProblems();
    // Busy: the sources, the list and the commands are greyed, the progress
    // bar and "Annuler" shown; Escape and closing the window cancel.
    void setBusy(bool busy);
    // One step of long work done; false once the user has cancelled.
    bool stepDone(int done, int total);
    SeriesSources::Aside aside();
    void cancel();
    void correct();
    void undoCorrection();

    Context m_context;
    SeriesJob m_job;
    SeriesListModel* m_list = nullptr;
    bool m_busy = false;
    bool m_mediumPending = false; // what the series goes on changed during a check: checked again after
    bool m_cancelled = false;
    std::function<void()> m_stopWaiting; // ends the wait for work done aside
    QList<outputFile::Guard> m_sourceFiles;
};
