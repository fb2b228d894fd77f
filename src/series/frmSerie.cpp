/*
 * Runs the series window: recipients from stored addresses, CSV and vCard files go into a
 * SeriesListModel, whose counts and alerts are shown, and the checked ones are printed as
 * envelopes through SeriesJob or as labels. Long work (adding, printing, reading a file on a
 * thread) is framed by setBusy(true) and setBusy(false). stepDone is the progress callback and
 * lets events through so that Annuler, Escape or closing can set m_cancelled. setBusy clears
 * m_cancelled at both ends, so a cancel only stops the work under way. cLabelChoice's changed
 * leads to mediumChanged, and every way of closing passes through done, which saves the label
 * choice.
 */
#include "series/frmSerie.h"

#include "core/DialogFont.h"
#include "core/AddressCheck.h"
#include "core/EnvelopeFormats.h"
#include "core/LabelSheet.h"
#include "core/PdfDestination.h"
#include "dialogs/PdfOutputFile.h"
#include "dialogs/frmMsgBox.h"
#include "platform/IPrinter.h"
#include "series/SeriesListModel.h"
#include "series/SeriesSources.h"
#include "series/cLabelChoice.h"
#include "system/widgets/AnswerableDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

// With auto-default off, a button does not become the dialog's default when it takes focus, so
// Enter does not press it.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

// Only n > 1 takes the plural: plural(1, ...) gives "1 destinataire" and plural(3, ...) gives "3
// destinataires".
QString plural(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n > 1 ? many : one));
}

} // namespace

// m_list exists before build, which hands it to the list view. The check captures the towns
// pointer and the alignment by value, so it does not depend on the window. A null towns pointer
// means the writing alone is checked. build must come before connectCommands, which connects its
// widgets, and mediumChanged runs once so the window starts as a change of medium would leave it.
frmSerie::frmSerie(Context context, QWidget* owner)
    : QDialog(owner), m_context(std::move(context)), m_job(m_context.setup)
{
    setObjectName(QStringLiteral("frmSérie"));
    setWindowTitle(QStringLiteral("Impression en série"));
    // The program's windows share one font.
    setFont(DialogFont::plain());
    m_list = new SeriesListModel(this);
    m_list->setCheck([towns = m_context.towns, alignment = m_context.setup.envelope.recipient.Alignment](const QString& text) {
        return AddressCheck::check(text, alignment, towns.get());
    });
    build();
    connectCommands();
    mediumChanged();
    resize(640, 600);
}

frmSerie::~frmSerie() = default;

void frmSerie::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* sources = new QHBoxLayout;
    sources->addWidget(new QLabel(QStringLiteral("Ajouter :"), this));
    cmdAdresses = button(this, "cmdAdresses", QStringLiteral("&Adresses enregistrées..."));
    cmdCsv = button(this, "cmdCsv", QStringLiteral("Fichier &CSV..."));
    cmdVCard = button(this, "cmdVCard", QStringLiteral("Fichier &vCard..."));
    cmdVider = button(this, "cmdVider", QStringLiteral("Vider la &liste"));
    cmdCorriger = button(this, "cmdCorriger", QStringLiteral("C&orriger les adresses"));
    cmdCorriger->setToolTip(QStringLiteral("Met les adresses cochées à la norme postale quand c'est possible sans "
                                           "deviner : trois dernières lignes en capitales sans accents ni "
                                           "ponctuation, localité et code postal vérifiés, pays « France » retiré."));
    // A correction rewrites many addresses at once: it can be taken back.
    cmdAnnulerCorrection = button(this, "cmdAnnulerCorrection", QStringLiteral("Ann&uler la correction"));
    for (QPushButton* b : {cmdAdresses, cmdCsv, cmdVCard})
        sources->addWidget(b);
    sources->addStretch();
    sources->addWidget(cmdCorriger);
    sources->addWidget(cmdAnnulerCorrection);
    sources->addWidget(cmdVider);
    layout->addLayout(sources);
    // The stored-address button works only when the context gives a picker; setBusy(false) applies
    // this rule again after enabling everything.
    cmdAdresses->setEnabled(bool(m_context.pickStored));

    lisDestinataires = new QListView(this);
    lisDestinataires->setObjectName(QStringLiteral("lisDestinataires"));
    lisDestinataires->setAccessibleName(QStringLiteral("Destinataires de la série"));
    lisDestinataires->setModel(m_list);
    lisDestinataires->setUniformItemSizes(true);
    // A flagged row is no taller than the others.
    lisDestinataires->setIconSize(QSize(16, 16));
    lisDestinataires->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(lisDestinataires, 1);

    lblNombre = new QLabel(this);
    lblNombre->setObjectName(QStringLiteral("lblNombre"));
    lblAlerte = new QLabel(this);
    lblAlerte->setObjectName(QStringLiteral("lblAlerte"));
    lblAlerte->setStyleSheet(QStringLiteral("color: #b00000"));
    lblAlerte->setWordWrap(true);
    layout->addWidget(lblNombre);
    layout->addWidget(lblAlerte);
    fraImprimerSur = new cLabelChoice(m_context.settings, this);
    layout->addWidget(fraImprimerSur);
    lblImprimante = new QLabel(this);
    lblImprimante->setObjectName(QStringLiteral("lblImprimante"));
    lblImprimante->setWordWrap(true);
    layout->addWidget(lblImprimante);

    auto* progress = new QHBoxLayout;
    prgSerie = new QProgressBar(this);
    prgSerie->setObjectName(QStringLiteral("prgSérie"));
    prgSerie->setAccessibleName(QStringLiteral("Avancement de la série"));
    cmdAnnuler = button(this, "cmdAnnuler", QStringLiteral("Annuler"));
    progress->addWidget(prgSerie, 1);
    progress->addWidget(cmdAnnuler);
    layout->addLayout(progress);

    auto* commands = new QHBoxLayout;
    cmdApercu = button(this, "cmdAperçu", QStringLiteral("A&perçu"));
    cmdImprimer = button(this, "cmdImprimer", QStringLiteral("&Imprimer"));
    cmdFermer = button(this, "cmdFermer", QStringLiteral("&Fermer"));
    commands->addStretch();
    for (QPushButton* b : {cmdApercu, cmdImprimer, cmdFermer})
        commands->addWidget(b);
    layout->addLayout(commands);
    // Hides the progress bar and Annuler and sets each command's state through showCounts.
    setBusy(false);
}

void frmSerie::connectCommands()
{
    connect(m_list, &SeriesListModel::countsChanged, this, &frmSerie::showCounts);
    // pickStored is called only from this button, which stays greyed while pickStored is empty.
    connect(cmdAdresses, &QPushButton::clicked, this, [this] {
        addRecipients(m_context.pickStored(this));
    });
    connect(cmdCsv, &QPushButton::clicked, this, [this] {
        // The file is read through aside(), off the window's thread. When the user closes the file
        // dialog without choosing, added.chosen is false and nothing is added.
        const SeriesSources::Added added = SeriesSources::fromCsv(m_context.settings, this, aside());
        if (added.chosen)
            addRecipients(added.recipients, added.skipped, added.path);
    });
    connect(cmdVCard, &QPushButton::clicked, this, [this] {
        const SeriesSources::Added added = SeriesSources::fromVCard(m_context.settings, this, aside());
        if (added.chosen)
            addRecipients(added.recipients, added.skipped, added.path);
    });
    connect(cmdVider, &QPushButton::clicked, m_list, &SeriesListModel::clear);
    connect(cmdCorriger, &QPushButton::clicked, this, &frmSerie::correct);
    connect(cmdAnnulerCorrection, &QPushButton::clicked, this, &frmSerie::undoCorrection);
    // A double-click previews the clicked row, since a click has already made it the current row.
    connect(lisDestinataires, &QListView::doubleClicked, this, &frmSerie::preview);
    connect(cmdApercu, &QPushButton::clicked, this, &frmSerie::preview);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmSerie::print);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmSerie::cancel);
    // Fermer rejects, which reaches done and so saves the label choice.
    connect(cmdFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(fraImprimerSur, &cLabelChoice::changed, this, &frmSerie::mediumChanged);
}

void frmSerie::addRecipients(const QList<SeriesRecipient>& recipients, const QStringList& skipped,
                             const QString& sourceFile)
{
    // A series is printed whole or not at all: what would take it past its
    // limit is not added.
    if (m_list->rowCount() + recipients.size() > SeriesRecipient::MaxRecipients) {
        SystemMessageBox::show(this, QStringLiteral("Ces %1 adresses n'ont pas été ajoutées : la liste en compte déjà %2, "
                                                    "et une série compte au plus %3 enveloppes.")
                                         .arg(recipients.size())
                                         .arg(m_list->rowCount())
                                         .arg(SeriesRecipient::MaxRecipients));
        return;
    }
    // Read before adding, so that only the first batch put into an empty list selects its first
    // row.
    const bool first = m_list->rowCount() == 0;
    // Each address is laid out to see whether it fits: for many, the window
    // shows how far it is and can be stopped.
    setBusy(true);
    // add returns false once stepDone reports a cancel; the message then tells that the list took
    // none of the batch.
    const bool added = m_list->add(
        recipients, problemCheck(),
        [this](int done, int total) { return stepDone(done, total); });
    setBusy(false);
    if (!added) {
        SystemMessageBox::show(this, QStringLiteral("Ajout annulé : aucune adresse n'a été ajoutée."));
        return;
    }
    // The envelopes' document may not replace a file their addresses came from.
    if (!sourceFile.isEmpty())
        m_sourceFiles << PdfDestination::sourceFile(sourceFile);
    if (first && m_list->rowCount() > 0)
        setCurrentRow(0);
    // The note on skipped entries takes precedence. "No address" is told only when nothing was
    // skipped and nothing was read.
    if (!skipped.isEmpty())
        SystemMessageBox::show(this, SeriesRecipient::skippedNote(skipped) + QLatin1Char('.'));
    else if (recipients.isEmpty())
        SystemMessageBox::show(this, QStringLiteral("Ce fichier ne contient aucune adresse postale."));
}

void frmSerie::setCurrentRow(int row)
{
    lisDestinataires->setCurrentIndex(m_list->index(row));
}

// While busy, enabling is left to setBusy, so counts changing during an add do not bring buttons
// back; setBusy(false) calls this again.
void frmSerie::showCounts()
{
    const int total = m_list->rowCount();
    const int checked = m_list->checkedCount();
    lblNombre->setText(total == 0 ? QStringLiteral("Aucun destinataire : ajoutez des adresses.")
                                  : QStringLiteral("%1, %2 à imprimer.")
                                        .arg(plural(total, "destinataire", "destinataires"))
                                        .arg(checked));
    const int problems = m_list->checkedProblemCount();
    const int findings = m_list->checkedFindingCount();
    QStringList alerts;
    if (problems > 0)
        alerts << (problems == 1
                       ? QStringLiteral("Une adresse cochée ne tient pas sur %1 (signalée dans la liste).").arg(medium())
                       : QStringLiteral("%1 adresses cochées ne tiennent pas sur %2 (signalées dans la liste).")
                             .arg(problems)
                             .arg(medium()));
    if (findings > 0)
        alerts << (findings == 1 ? QStringLiteral("Une adresse cochée s'écarte de la norme postale (signalée dans la liste).")
                                 : QStringLiteral("%1 adresses cochées s'écartent de la norme postale (signalées dans la liste).")
                                       .arg(findings));
    lblAlerte->setText(alerts.join(u'\n'));
    lblAlerte->setVisible(!alerts.isEmpty());
    if (!m_busy) {
        cmdImprimer->setEnabled(checked > 0);
        cmdApercu->setEnabled(total > 0);
        cmdCorriger->setEnabled(m_list->checkedCorrectableCount() > 0);
        cmdAnnulerCorrection->setEnabled(m_list->canUndoCorrection());
    }
}

// Nothing happens when there is no current row (for example with an empty list) or while work
// runs. Labels show the whole sheet holding the row, and envelopes use the context's preview when
// one is given.
void frmSerie::preview()
{
    const QModelIndex current = lisDestinataires->currentIndex();
    if (!current.isValid() || m_busy)
        return;
    if (fraImprimerSur->labels())
        return previewLabels(current.row());
    if (!m_context.preview)
        return;
    m_context.preview(m_list->recipient(current.row()).text, this);
}

void frmSerie::correct()
{
    // Corrected addresses are checked again against what they go on now, through the same check as
    // when they were added.
    m_list->correctChecked(problemCheck());
}

void frmSerie::undoCorrection()
{
    m_list->undoCorrection(problemCheck());
}

// Returns true without asking when no checked address is flagged. Otherwise the user's No stops
// the print.
bool frmSerie::confirmProblems()
{
    const int problems = m_list->checkedProblemCount();
    if (problems == 0)
        return true;
    const QString text = problems == 1 ? QStringLiteral("Une adresse cochée ne tient pas sur %1. "
                                                        "Imprimer quand même ?")
                                             .arg(medium())
                                       : QStringLiteral("%1 adresses cochées ne tiennent pas sur %2. "
                                                        "Imprimer quand même ?")
                                             .arg(problems)
                                             .arg(medium());
    return frmMsgBox::ask(this, frmMsgBox::Icon::Warning, frmMsgBox::Buttons::YesNo, text) == frmMsgBox::Reply::Yes;
}

// Only checked recipients are printed. Labels take their own path and need no envelope format,
// while envelopes need a format and the user's consent to flagged addresses before anything is
// made.
void frmSerie::print()
{
    const QList<SeriesRecipient> recipients = m_list->checkedRecipients();
    if (recipients.isEmpty() || m_busy)
        return;
    if (fraImprimerSur->labels())
        return printLabels(recipients);
    if (!m_context.setup.envelope.sizeMm()) {
        SystemMessageBox::show(this, QStringLiteral("Choisissez un format d'enveloppe."));
        return;
    }
    if (!confirmProblems())
        return;
    const Output envelopes{QStringLiteral("Enregistrer les enveloppes"), QStringLiteral("Enveloppes.pdf"),
                           &SeriesJob::sentText, &SeriesJob::failureText,
                           QStringLiteral("Impression annulée : aucune enveloppe n'a été envoyée.")};
    // The lambda calls m_job, built from the context's setup, for the recipients send passes on.
    send(recipients, envelopes, [this](IPrinter& printer, const QList<SeriesRecipient>& r, const SeriesJob::Progress& p) {
        return m_job.print(printer, r, p);
    });
}

// When the printer saves to a file, the path is asked first, and the printer's guarded files and
// the list's source files may not be chosen. An empty path means the user gave up, and nothing is
// printed.
void frmSerie::send(const QList<SeriesRecipient>& recipients, const Output& output, const Print& print)
{
    IPrinter& printer = m_context.printer;
    if (printer.printsToFile()) {
        const QString path = PdfOutputFile::ask(m_context.settings, this, output.saveTitle, output.fileName,
                                                printer.guardedFiles() + m_sourceFiles);
        if (path.isEmpty())
            return;
        printer.setOutputFile(path);
    }
    const int count = int(recipients.size());
    // How the job ended is told once known, even after the window has closed.
    printer.setJobObserver([self = QPointer<QWidget>(this), main = QPointer<QWidget>(parentWidget()), count,
                            sent = output.sent, failed = output.failed](const JobOutcome& outcome) {
        SystemMessageBox::show(self ? self.data() : main.data(), outcome.ok() ? sent(outcome, count) : failed(outcome));
    });
    setBusy(true);
    const SeriesJob::Result result =
        print(printer, recipients, [this](int done, int total) { return stepDone(done, total); });
    setBusy(false);
    if (result == SeriesJob::Result::Cancelled) {
        // After a cancel the observer is dropped, so the job does not also report an outcome after
        // the cancel message.
        printer.setJobObserver({});
        SystemMessageBox::show(this, output.cancelled);
    }
}

// For 120 pages, events are let through at pages 50, 100 and 120. The return value is read by add
// and print to stop at the next step.
bool frmSerie::stepDone(int done, int total)
{
    prgSerie->setMaximum(total);
    prgSerie->setValue(done);
    // The cancel button is heard between steps; the window is repainted a
    // few times a second, not after every step.
    if (done == total || done % 50 == 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return !m_cancelled;
}

// When a file is being read aside, this also ends the wait, so the window does not wait for the
// thread to finish.
void frmSerie::cancel()
{
    m_cancelled = true;
    if (m_stopWaiting)
        m_stopWaiting();
}

SeriesSources::Aside frmSerie::aside()
{
    // Called by SeriesSources with the file work. setBusy(true) comes first because it clears
    // m_cancelled, and the local event loop keeps the window responsive while the thread runs.
    return [this](const std::function<void()>& work) {
        setBusy(true);
        prgSerie->setMaximum(0); // moving: how long a file takes is not known
        QEventLoop wait;
        // The thread owns the work; a cancelled one finishes on its own and
        // its result is dropped.
        QThread* thread = QThread::create(work);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        connect(thread, &QThread::finished, &wait, &QEventLoop::quit);
        // The lambda holds wait by reference, which is valid only while wait.exec runs, so it is
        // cleared right after.
        m_stopWaiting = [&wait] { wait.quit(); };
        thread->start();
        wait.exec();
        m_stopWaiting = {};
        // Reads m_cancelled before setBusy(false) clears it: true means the work finished, false
        // means the user stopped waiting.
        const bool finished = !m_cancelled;
        setBusy(false);
        return finished;
    };
}

void frmSerie::setBusy(bool busy)
{
    // Each command is enabled on leaving and then narrowed again, by pickStored for the
    // stored-address button and by showCounts for the others.
    m_busy = busy;
    m_cancelled = false;
    prgSerie->setVisible(busy);
    cmdAnnuler->setVisible(busy);
    prgSerie->setValue(0);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdresses, cmdCsv, cmdVCard, cmdVider, cmdCorriger,
                                                      cmdAnnulerCorrection, lisDestinataires, cmdApercu,
                                                      cmdImprimer, cmdFermer})
        w->setEnabled(!busy);
    if (!busy) {
        cmdAdresses->setEnabled(bool(m_context.pickStored));
        showCounts();
        // A change of medium put off during the work is replayed through a zero-delay timer, on a
        // later turn of the event loop rather than inside the caller of setBusy.
        if (std::exchange(m_mediumPending, false))
            QTimer::singleShot(0, this, &frmSerie::mediumChanged);
    }
}

void frmSerie::closeEvent(QCloseEvent* event)
{
    // Pages being made are cancelled first; the window closes after.
    if (m_busy) {
        cancel();
        event->ignore();
        return;
    }
    // When idle the close goes ahead as usual. While busy, the user closes again once the work has
    // stopped.
    QDialog::closeEvent(event);
}

void frmSerie::keyPressEvent(QKeyEvent* event)
{
    // Escape while busy only cancels, instead of QDialog's reject; at other times it closes the
    // window through reject and done.
    if (event->key() == Qt::Key_Escape && m_busy) {
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

int frmSerie::exec()
{
    // Centers the window over its owner: the owner's frame center minus the window's own center
    // gives its top-left corner.
    if (parentWidget())
        move(parentWidget()->frameGeometry().center() - rect().center());
    // Shown is what a test's ModalAnswers sees of the window when it opens.
    const Shown shown{windowTitle(), m_context.printerText, bool(m_context.pickStored)};
    return AnswerableDialog::exec(*this, shown);
}

void frmSerie::done(int result)
{
    // The label choice is saved on each close, whether through Fermer, Escape or the close box,
    // before QDialog ends the window.
    saveLabelChoice();
    QDialog::done(result);
}

void frmSerie::run(Context context, QWidget* owner)
{
    // The window lives on the stack and is destroyed when exec returns, which is why the job
    // observer keeps a QPointer to it.
    frmSerie window(std::move(context), owner);
    window.exec();
}
