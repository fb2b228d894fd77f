#pragma once

#include "core/Envelope.h"
#include "core/EnvelopeRenderer.h"
#include "core/SeriesRecipient.h"
#include "core/TextBlock.h"
#include "system/PageDescription.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

class IPrinter;
struct JobOutcome;

// Many envelopes in one print job: each recipient laid out by the same rules
// as a single envelope, in the recipient block's font and alignment, with
// the same sender stamp and format, one page per recipient.
class SeriesJob
{
public:
    struct Setup
    {
        // The recipient's font and alignment (its text is not used), the
        // sender stamp printed on every envelope, the format and where the
        // recipient goes.
        Envelope envelope;
        QPointF shift; // the printer and bin's calibration, millimetres (EnvelopePage::storedShift)
    };

    explicit SeriesJob(Setup setup) : m_setup(std::move(setup)) {}
    const Setup& setup() const { return m_setup; }

    // The recipient's block: the style with this address.
    TextBlock recipientBlock(const QString& text) const;

    // Whether an address fits the envelope where the layout puts it: 10 mm
    // from every edge, clear of the sender stamp. reason says, in French,
    // what is wrong ("dépasse de 12 mm à gauche", "2 lignes de trop",
    // "chevauche le tampon de l'expéditeur"); empty when it fits.
    struct Fit
    {
        bool fits = true;
        int overflowMm = 0; // how far the block runs past the left margin
        int extraLines = 0; // how many lines run past the top margin
        bool overlapsSender = false;
        QString reason;
    };
    Fit fit(const QString& text) const;
    // The same for the blocks where the layout put them on that envelope.
    static Fit fit(const Envelope& envelope, const EnvelopeRenderer::Blocks& blocks);

    // One recipient's envelope on a page of the envelope's size, for a preview.
    PageDescription preview(const QString& text) const;

    // progress(done, total) is called after each step of the job: each page
    // laid out, then each page rendered (total is twice the recipients).
    // false stops the job, and nothing is printed.
    using Progress = std::function<bool(int done, int total)>;
    enum class Result {
        Sent,      // handed over: the printer's job observer hears how it ended
        Cancelled, // stopped through progress; nothing sent
        NotSent,   // nothing to print, no format, or the printer did not take the document
    };
    // Lays out one page per recipient on the printer, whose current printer,
    // bin and (for the PDF printer) output file the caller has set, then ends
    // the document: one job, named after the series.
    // laidOut, when given, hears how each page's recipient fits (index from 0)
    // as the page is laid out, before anything is sent.
    using LaidOut = std::function<void(int index, const Fit& fit)>;
    Result print(IPrinter& printer, const QList<SeriesRecipient>& recipients, const Progress& progress = {},
                 const LaidOut& laidOut = {}) const;

    // The name a print queue lists the job by: "Série de 24 enveloppes".
    static QString jobTitle(int pages);
    // Ends a series' document of steps progress steps, drawn of them laid out
    // already, under title: rendering goes on counting from there, and may
    // still be stopped.
    static Result endDocument(IPrinter& printer, const QString& title, int drawn, int steps,
                              const Progress& progress);

    // What the user is told once the job's fate is known.
    static QString sentText(const JobOutcome& outcome, int pages);
    static QString failureText(const JobOutcome& outcome);

private:
    // The one place a series page is set up and laid out.
    Fit layOutPage(IPrinter& printer, const TextBlock& recipient) const;

    Setup m_setup;
};
