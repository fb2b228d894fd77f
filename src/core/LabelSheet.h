#pragma once

#include "core/LabelModel.h"
#include "core/SeriesJob.h"
#include "core/SeriesRecipient.h"
#include "core/TextBlock.h"
#include "system/PageDescription.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class IPageSurface;
class IPrinter;
struct JobOutcome;

// A series printed on sheets of address labels: one address per label, in
// the recipient block's font and alignment, inside the label less a margin,
// made smaller by whole points while it does not fit (the size is found once
// for each text); the sheets are A4 pages of one job, the first one starting
// at the label the user names (a sheet already partly used).
class LabelSheet
{
public:
    static constexpr double MarginMm = 4;       // kept free inside each label
    static constexpr float SmallestPoints = 7;  // an address is never made smaller
    static constexpr float StampPoints = 6;     // the sender stamp on a label
    static constexpr double StampGapMm = 1;     // between the stamp and the address

    struct Setup
    {
        LabelModel model;
        TextBlock recipientStyle; // the font and alignment of every address (its text is not used)
        TextBlock sender;         // printed small at the top of each label when stamp is set
        bool stamp = false;
        int first = 1;            // the first label used on the first sheet, from 1
        QPointF shift;            // the printer and bin's calibration, as stored for envelope pages
        bool outlines = false;    // draw each label's outline (a trial sheet on plain paper)
    };

    explicit LabelSheet(Setup setup);
    const Setup& setup() const { return m_setup; }

    // The size an address is printed at, and whether it fits its label
    // there; reason says, in French, by how much it does not
    // ("trop large de 12 mm", "2 lignes de trop").
    struct Fit
    {
        bool fits = true;
        float points = 0;
        QString reason;
    };
    Fit fit(const QString& text) const;

    // Where the recipient of that rank goes: sheet and label, from 0.
    struct Place
    {
        int sheet = 0;
        int label = 0;
    };
    Place placeOf(int recipient) const;
    int sheetCount(int recipients) const;

    // One sheet of the series as it is printed, with every label's outline,
    // on an A4 page: what the preview shows.
    PageDescription previewSheet(const QList<SeriesRecipient>& recipients, int sheet) const;

    // Lays out every sheet on the printer (A4, upright, moved by the
    // calibration) and ends the document: one job. progress as SeriesJob's,
    // over the sheets laid out and then rendered.
    SeriesJob::Result print(IPrinter& printer, const QList<SeriesRecipient>& recipients,
                            const SeriesJob::Progress& progress = {}) const;

    // The calibration is measured on landscape envelope pages (x to the
    // right, y down as drawn); on an upright page, as the printer turns
    // landscape pages, the same paper movement is this one.
    static QPointF uprightShift(const QPointF& landscapeShift, int landscapeRotation);

    // "Série de 20 étiquettes", and what the user is told.
    static QString jobTitle(int labels);
    static QString sentText(const JobOutcome& outcome, int labels);
    static QString failureText(const JobOutcome& outcome);

private:
    void layOutSheet(IPageSurface& surface, const QList<SeriesRecipient>& recipients, int sheet,
                     const QPointF& offset, bool outlines) const;
    void layOutLabel(IPageSurface& surface, const QRectF& label, const QString& text) const;
    // The part of a label the address may take: less the margin and the stamp.
    QRectF addressArea(const QRectF& label) const;
    Fit search(const QString& text) const;
    // Why an address does not fit at fit.points, where it measures size.
    Fit unfit(Fit fit, const QRectF& area, const QSizeF& size) const;

    Setup m_setup;
    mutable QHash<QString, Fit> m_fits; // what fit() found, by text
    double m_stampHeight = 0; // the stamp's lines at their size, millimetres; 0 without a stamp
};
