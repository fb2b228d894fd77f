// The series window's work on label sheets: what each address is checked
// against, the sheet's preview, and the job.
#include "series/frmSerie.h"

#include "core/EnvelopeFormats.h"
#include "core/EnvoloSettings.h"
#include "core/LabelSheet.h"

#include <memory>
#include "core/PdfDestination.h"
#include "dialogs/PdfOutputFile.h"
#include "platform/IPrinter.h"
#include "series/SeriesListModel.h"
#include "series/cLabelChoice.h"
#include "system/widgets/SystemMessageBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPointer>

namespace {

// Every use here builds the sheet through this one call, from the same label choice and series
// setup, so checking, preview and printing lay out the same labels.
LabelSheet labelSheet(const cLabelChoice& choice, const SeriesJob::Setup& setup)
{
    return LabelSheet(choice.setup(setup.envelope.recipient, setup.envelope.sender, setup.shift));
}

} // namespace

QString frmSerie::medium() const
{
    return fraImprimerSur->labels() ? QStringLiteral("l'étiquette") : QStringLiteral("l'enveloppe");
}

// The result maps one address text to an empty string when it fits, else to the reason; on labels
// the reason is prefixed with the fit's point size, so a fit.points of 7 reads "même en 7 points :
// " followed by the reason.
std::function<QString(const QString&)> frmSerie::problemCheck() const
{
    if (!fraImprimerSur->labels())
        return [job = m_job](const QString& text) { return job.fit(text).reason; };
    // Shared by the copies of the check, with what it has measured.
    auto sheet = std::make_shared<const LabelSheet>(labelSheet(*fraImprimerSur, m_context.setup));
    return [sheet](const QString& text) {
        const LabelSheet::Fit fit = sheet->fit(text);
        return fit.fits ? QString() : QStringLiteral("même en %1 points : %2").arg(fit.points).arg(fit.reason);
    };
}

void frmSerie::mediumChanged()
{
    const bool labels = fraImprimerSur->labels();
    const QString on = labels ? QStringLiteral("Planche : %1").arg(fraImprimerSur->model().listText())
                       : m_context.setup.envelope.sizeMm()
                           ? QStringLiteral("Format : %1").arg(m_context.setup.envelope.formatText())
                           : QStringLiteral("Format : aucun");
    lblImprimante->setText(QStringLiteral("Imprimante : %1 — %2").arg(m_context.printerText, on));
    m_list->setMedium(medium());
    // While busy, the change is only marked pending and the counts are refreshed, so no second
    // check starts inside the running one.
    if (m_busy)
        m_mediumPending = true;
    if (m_list->rowCount() == 0 || m_busy)
        return showCounts();
    // Many addresses take a while to lay out: shown, and stoppable, as when they are added.
    setBusy(true);
    // recheck reports false when stepDone stops it; busy is cleared in both cases, before the
    // message.
    const bool done = m_list->recheck(problemCheck(), [this](int d, int total) { return stepDone(d, total); });
    setBusy(false);
    if (!done)
        SystemMessageBox::show(this, QStringLiteral("Vérification annulée : les adresses signalées peuvent ne plus "
                                                    "l'être (ou l'inverse)."));
}

void frmSerie::previewLabels(int row)
{
    if (!m_context.previewSheet)
        return;
    const LabelSheet sheet = labelSheet(*fraImprimerSur, m_context.setup);
    const QList<SeriesRecipient> checked = m_list->checkedRecipients();
    // The sheet the address under the cursor goes on; an unchecked one is on none: the first sheet then.
    int rank = 0;
    // Only checked addresses are placed, so the row's rank counts the checked rows above it: with
    // rows 0, 1 and 3 checked, row 3 has rank 2, and placeOf(2).sheet is its sheet.
    for (int i = 0; i < row; ++i)
        rank += m_list->isChecked(i) ? 1 : 0;
    const int onSheet = m_list->isChecked(row) ? sheet.placeOf(rank).sheet : 0;
    m_context.previewSheet(sheet.previewSheet(checked, onSheet), this);
}

void frmSerie::printLabels(const QList<SeriesRecipient>& recipients)
{
    const LabelSheet sheet = labelSheet(*fraImprimerSur, m_context.setup);
    // A custom sheet whose dimensions do not make an A4 sheet is refused before anything is asked
    // or saved.
    if (!sheet.setup().model.isSheet()) {
        SystemMessageBox::show(this, QStringLiteral("Les dimensions de la planche personnalisée ne font pas une "
                                                    "planche A4 : corrigez-les avant d'imprimer."));
        return;
    }
    if (!confirmProblems())
        return;
    // The choice is stored only once the problems are confirmed, before the job is sent.
    saveLabelChoice();
    const Output labels{QStringLiteral("Enregistrer les étiquettes"), QStringLiteral("Etiquettes.pdf"),
                        &LabelSheet::sentText, &LabelSheet::failureText,
                        QStringLiteral("Impression annulée : aucune étiquette n'a été envoyée.")};
    send(recipients, labels, [&sheet](IPrinter& printer, const QList<SeriesRecipient>& r, const SeriesJob::Progress& p) {
        return sheet.print(printer, r, p);
    });
}

void frmSerie::saveLabelChoice()
{
    EnvoloSettings& settings = m_context.settings;
    const EnvoloSettings::LabelKeys keys = fraImprimerSur->keys();
    const EnvoloSettings::LabelKeys stored = settings.labelSheet();
    // Nothing is written for a window that changed nothing, nor by one
    // that never went near labels.
    const bool untouched = stored.model.isEmpty() && stored.columns.isEmpty() && !fraImprimerSur->labels() &&
                           !fraImprimerSur->chkTampon->isChecked();
    if (keys == stored || untouched)
        return;
    // A failed write is reported with the settings' own message for that error; the window carries
    // on.
    if (const auto error = settings.setLabelSheet(keys); error != EnvoloSettings::Error::None)
        SystemMessageBox::show(this, settings.labelsNotSavedMessage(error));
}
