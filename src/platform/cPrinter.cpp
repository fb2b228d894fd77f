/*
 * Keeps a printer list, fetched from the service on first use, and the index of the current
 * printer. It also holds that printer's bin, paper, orientation and the pages being composed.
 * Choosing another printer, or giving a new list, drops the bin and the page settings. A caller
 * sets the page and draws on the surface, calls newPage between pages, and ends with endDoc or
 * abortDoc. endDoc renders every page into one PDF: the PDF printer writes it to the named file;
 * for any other printer it is spooled to a temporary file and sent on a worker thread, whose
 * outcome reaches the observer through report.
 */
#include "platform/cPrinter.h"

#include "platform/JobSink.h"
#include "platform/PrinterService.h"
#include "system/printMedia.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <memory>
#include <optional>

// What each page cost and where it went, for the benchmarks:
// QT_LOGGING_RULES="envolo.print.debug=true".
Q_LOGGING_CATEGORY(lcPrint, "envolo.print", QtWarningMsg)

namespace {

// landscape-orientation-requested-preferred, and orientation-requested
constexpr int kPortrait = 3;
constexpr int kLandscape = 4;
// landscapeRotation compares the printer's landscapePreference with kReverseLandscape, and
// jobOrientation sends one of these three values as the job's orientation.
constexpr int kReverseLandscape = 5;

// Prints nothing unless the envolo.print debug rule is on; one page gets the singular wording.
void logRendered(int pages, qint64 bytes, qint64 ms)
{
    if (pages == 1)
        qCDebug(lcPrint, "page rendered: %lld bytes in %lld ms", bytes, ms);
    else
        qCDebug(lcPrint, "%d pages rendered: %lld bytes in %lld ms", pages, bytes, ms);
}

// The document could not be put aside for the server: the temporary folder
// is full or not writable.
JobOutcome spoolFailure(const QString& printer, const QString& detail)
{
    // Goes through report like a refused job, so the observer hears of a spool failure the same
    // way.
    JobOutcome outcome;
    outcome.printer = printer;
    outcome.failure = JobOutcome::Failure::NotSpooled;
    outcome.detail = detail;
    return outcome;
}

} // namespace

cPrinter::cPrinter(const PrinterService& service) : m_service(service) {}

void cPrinter::setPrinterList(const printing::PrinterList& list)
{
    // Set before anything else so that ensureListed never asks the service again, even when this
    // list is empty.
    m_listed = true;
    m_printers = list.printers;
    m_server = list.server;
    m_current = -1;
    // The first entry whose deviceName equals the list's default becomes current; with no match
    // m_current stays -1 and every page operation fails.
    for (int i = 0; i < m_printers.size() && m_current < 0; ++i)
        if (m_printers[i].deviceName == list.defaultName)
            m_current = i;
    m_paperBin.reset();
    resetPage();
}

void cPrinter::ensureListed() const
{
    // The first getter to run fetches the installed printers and selects the system default; later
    // calls keep whatever setPrinterList or addPrinter left.
    if (!m_listed)
        const_cast<cPrinter*>(this)->setPrinterList(m_service.installed());
}

printing::Server cPrinter::server() const
{
    ensureListed();
    return m_server;
}

QList<printing::PrinterEntry> cPrinter::printers() const
{
    ensureListed();
    return m_printers;
}

bool cPrinter::setCurrent(const QString& deviceName)
{
    ensureListed();
    for (int i = 0; i < m_printers.size(); ++i) {
        if (m_printers[i].deviceName == deviceName) {
            // A newly chosen printer starts from its own settings, as the
            // system hands them out.
            m_current = i;
            m_paperBin.reset();
            resetPage();
            return true;
        }
    }
    // An unknown name leaves the current printer and its settings as they were.
    return false;
}

bool cPrinter::addPrinter(const printing::PrinterEntry& entry)
{
    ensureListed();
    for (const auto& listed : m_printers)
        if (listed.deviceName == entry.deviceName)
            return false;
    qsizetype at = m_printers.size();
    // Inserting before a trailing PDF printer keeps it last. Example: [A, B, PDF] with current 2
    // (PDF) gets C at 2, and m_current moves to 3, still the PDF printer.
    if (at > 0 && PrinterService::isPdfPrinter(m_printers.last().deviceName))
        --at;
    m_printers.insert(at, entry);
    if (m_current >= at)
        ++m_current;
    return true;
}

bool cPrinter::hasCurrent() const
{
    ensureListed();
    return m_current >= 0;
}

QString cPrinter::deviceName() const
{
    // Empty with no current printer; isPdfPrinter and currentCaps are then asked about the empty
    // name.
    return hasCurrent() ? m_printers[m_current].deviceName : QString();
}

QString cPrinter::port() const
{
    return hasCurrent() ? m_printers[m_current].port : QString();
}

bool cPrinter::isPdfPrinter() const
{
    return PrinterService::isPdfPrinter(deviceName());
}

const printing::PrinterCaps& cPrinter::currentCaps() const
{
    return m_service.caps(deviceName());
}

bool cPrinter::paperBin(int& code) const
{
    if (!hasCurrent())
        return false;
    if (m_paperBin) {
        code = *m_paperBin;
        return true;
    }
    const printing::PrinterCaps& c = currentCaps();
    // A default source that maps to no bin code gives 0, which falls back to BinAuto.
    const int fromPrinter = printing::binCodeForSource(c.defaultMediaSource, c.mediaSources);
    code = fromPrinter ? fromPrinter : deviceCodes::BinAuto;
    return true;
}

bool cPrinter::setPaperBin(int code)
{
    if (!hasCurrent())
        return false;
    // The PDF printer's one bin stays what it is, as a driver with one bin does.
    if (!isPdfPrinter())
        m_paperBin = code;
    return true;
}

bool cPrinter::hasPaperBin(int code) const
{
    if (!hasCurrent())
        return false;
    const printing::PrinterCaps& c = currentCaps();
    // When the printer cannot be asked (caps not ok), every code counts as present.
    return !c.ok || !printing::sourceForBinCode(code, c.mediaSources).isEmpty();
}

int cPrinter::landscapeRotation() const
{
    const printing::PrinterCaps& c = currentCaps();
    if (!c.ok)
        return -1;
    // 90 unless the printer says it turns landscape pages the other way.
    return c.landscapePreference == kReverseLandscape ? 270 : 90;
}

QString cPrinter::paperSource() const
{
    int code = 0;
    if (!paperBin(code))
        return QString();
    return printing::sourceForBinCode(code, currentCaps().mediaSources);
}

// --- the page ---------------------------------------------------------------

void cPrinter::resetPage()
{
    // Unlike abortDoc, this also returns orientation and paper to the printer's defaults;
    // m_paperBin is reset separately by its callers.
    m_orientation = Portrait;
    m_paperCode = 0;
    m_customPaper = QSize();
    m_pages.clear();
    m_surface.reset();
    m_outputFile.clear();
    m_title.clear();
}

bool cPrinter::newPage()
{
    if (!hasCurrent())
        return false;
    // The finished page joins m_pages; endDoc appends the page still on the surface as the last.
    m_pages << m_surface.takePage();
    return true;
}

void cPrinter::abortDoc()
{
    // Drops the composed pages, the output file and the title, but keeps orientation, paper and
    // bin for the next document.
    m_pages.clear();
    m_surface.takePage();
    m_outputFile.clear();
    m_title.clear();
}

bool cPrinter::setOrientation(int orientation)
{
    if (!hasCurrent() || (orientation != Portrait && orientation != Landscape))
        return false;
    m_orientation = orientation;
    return true;
}

bool cPrinter::setPaperSize(int code)
{
    // An unknown code is refused; a non-PDF printer that lists sizes must list this one too.
    if (!hasCurrent() || printMedia::paperSize(code).isEmpty())
        return false;
    if (!isPdfPrinter()) {
        // A printer that lists no sizes is left to take the job or not.
        const QStringList& media = currentCaps().mediaSupported;
        if (!media.isEmpty() && printMedia::mediaForPaperSize(code, media).isEmpty())
            return false;
    }
    m_paperCode = code;
    // A listed size replaces any custom size set before.
    m_customPaper = QSize();
    return true;
}

bool cPrinter::setCustomPaperSize(const QSizeF& sizeMm)
{
    // Millimetres become portrait hundredths of a millimetre: 110 × 220 mm gives 11000 × 22000.
    const QSize size = printMedia::portrait(QSize(qRound(sizeMm.width() * 100), qRound(sizeMm.height() * 100)));
    if (!hasCurrent() || size.isEmpty())
        return false;
    if (!isPdfPrinter()) {
        const QStringList& media = currentCaps().mediaSupported;
        if (!media.isEmpty() && printMedia::mediaForSize(size, media).isEmpty())
            return false;
    }
    m_paperCode = deviceCodes::PaperUser;
    m_customPaper = size;
    return true;
}

bool cPrinter::paperSize(int& code) const
{
    if (!hasCurrent())
        return false;
    if (m_paperCode) {
        code = m_paperCode;
        return true;
    }
    if (isPdfPrinter()) {
        code = deviceCodes::PaperA4;
        return true;
    }
    const QString media = currentCaps().defaultMedia;
    const int fromPrinter = printMedia::paperCodeForMedia(media);
    // A default media with no known code becomes PaperUser; no default at all gives A4.
    code = fromPrinter ? fromPrinter : (media.isEmpty() ? deviceCodes::PaperA4 : deviceCodes::PaperUser);
    return true;
}

QSize cPrinter::currentPaper() const
{
    if (m_customPaper.isValid()) {
        // A size the printer lists is its own figure; one of its range is the
        // size itself (a custom size's name may round it to an inch's fraction).
        const QString media =
            isPdfPrinter() ? QString() : printMedia::mediaForSize(m_customPaper, currentCaps().mediaSupported);
        // A custom_ range entry has no size of its own, so the requested size is used.
        const QSize listed = media.startsWith(QLatin1String("custom_")) ? QSize() : printMedia::mediaSize(media);
        return listed.isEmpty() ? m_customPaper : listed;
    }
    if (!isPdfPrinter()) {
        const printing::PrinterCaps& c = currentCaps();
        // The printer's own figures for its sizes: the page then matches the
        // paper exactly.
        const QString media = m_paperCode ? printMedia::mediaForPaperSize(m_paperCode, c.mediaSupported) : c.defaultMedia;
        const QSize size = printMedia::mediaSize(media);
        if (!size.isEmpty())
            return size;
    }
    // With no printer figure, the known size for the code is used, A4 when none was set.
    return printMedia::paperSize(m_paperCode ? m_paperCode : deviceCodes::PaperA4);
}

QMarginsF cPrinter::printableMarginsMm() const
{
    if (isPdfPrinter())
        return QMarginsF();
    const printing::PrinterCaps& c = currentCaps();
    const printing::MediaMargins m = printMedia::marginsFor(currentPaper(), c.mediaMargins, c.defaultMargins);
    // Hundredths of a millimetre to millimetres: 423 becomes 4.23.
    const QMarginsF upright(m.left / 100.0, m.top / 100.0, m.right / 100.0, m.bottom / 100.0);
    if (m_orientation != Landscape)
        return upright;
    // The landscape page is turned onto the paper a quarter turn
    // anticlockwise (90) or clockwise (270): its edges are the paper's.
    if (landscapeRotation() == 270)
        return QMarginsF(upright.top(), upright.right(), upright.bottom(), upright.left());
    // At 90 the page's left is the paper's bottom. Example: paper margins left 3, top 5, right 4,
    // bottom 6 give page margins left 6, top 3, right 5, bottom 4.
    return QMarginsF(upright.bottom(), upright.left(), upright.top(), upright.right());
}

// Every page operation fails without a printer, as the system's do.
bool cPrinter::setScale(Scale scale) { return hasCurrent() && m_surface.setScale(scale); }
bool cPrinter::setFontName(const QString& name) { return hasCurrent() && m_surface.setFontName(name); }
bool cPrinter::setFontSize(float points) { return hasCurrent() && m_surface.setFontSize(points); }
bool cPrinter::setFontBold(bool bold) { return hasCurrent() && m_surface.setFontBold(bold); }
bool cPrinter::setFontItalic(bool italic) { return hasCurrent() && m_surface.setFontItalic(italic); }
bool cPrinter::setCurrentX(double x) { return hasCurrent() && m_surface.setCurrentX(x); }
bool cPrinter::setCurrentY(double y) { return hasCurrent() && m_surface.setCurrentY(y); }
bool cPrinter::printLine(const QString& line) { return hasCurrent() && m_surface.printLine(line); }
bool cPrinter::drawLine(const QLineF& line, double penWidth) { return hasCurrent() && m_surface.drawLine(line, penWidth); }

bool cPrinter::textWidth(const QString& text, double& width) const
{
    return hasCurrent() && m_surface.textWidth(text, width);
}

bool cPrinter::textHeight(const QString& text, double& height) const
{
    return hasCurrent() && m_surface.textHeight(text, height);
}

int cPrinter::jobOrientation() const
{
    // Landscape the way this printer turns it, so that an envelope lies
    // where its feeding pictures and A4 offsets say.
    if (m_orientation != Landscape)
        return kPortrait;
    return landscapeRotation() == 270 ? kReverseLandscape : kLandscape;
}

bool cPrinter::endDoc()
{
    if (!hasCurrent())
        return false;
    // Taken out first, so the file, title and pages serve only this document even when endDoc then
    // fails.
    const QString outputFile = std::exchange(m_outputFile, QString());
    const QString title = std::exchange(m_title, QString());
    QList<PageDescription> pages = std::exchange(m_pages, {});
    pages << m_surface.takePage();
    // A document with nothing drawn succeeds without any job or file.
    if (std::all_of(pages.begin(), pages.end(), [](const PageDescription& p) { return p.isEmpty(); }))
        return true;
    // The PDF printer needs a file; the pages are already dropped at this point.
    if (isPdfPrinter() && outputFile.isEmpty())
        return false;
    QElapsedTimer timer;
    timer.start();

    // Positions were taken from the printable area's corner.
    const QMarginsF margins = printableMarginsMm();
    const QSize paper = currentPaper();
    const QSizeF upright(paper.width() / 100.0, paper.height() / 100.0);
    for (PageDescription& page : pages) {
        // Shifted by the printable area's corner and given the paper in millimetres, with width
        // and height swapped for landscape.
        page.translate(QPointF(margins.left(), margins.top()));
        page.setPaper(m_orientation == Landscape ? upright.transposed() : upright);
    }

    PageJob job;
    job.printer = deviceName();
    job.title = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
    // The media size stays portrait; the turn travels in the orientation.
    job.options.mediaSize = paper;
    job.options.mediaSource = paperSource();
    job.options.orientation = jobOrientation();
    int done = 0;
    qint64 bytes = 0;
    const DocumentDrawing draw = [&](QIODevice& out, const std::function<bool()>& writing) {
        const bool drawn = PageDescription::writePdf(out, pages, job.title, [&] {
            // The page counter feeds the progress callback; a false from writing() or from the
            // callback stops rendering.
            return writing() && (!m_renderProgress || m_renderProgress(++done, int(pages.size())));
        });
        bytes = out.pos();
        return drawn;
    };

    if (isPdfPrinter()) {
        // No outcome means the rendering was stopped.
        const std::optional<JobOutcome> outcome = PdfFileSink(outputFile, m_guarded).write(job.printer, draw);
        logRendered(int(pages.size()), bytes, timer.elapsed());
        if (!outcome)
            return false; // stopped
        report(*outcome);
        return outcome->ok();
    }
    // The document waits for the server in a private temporary file, not in memory.
    auto spool = std::make_shared<QTemporaryFile>();
    if (!spool->open()) {
        report(spoolFailure(job.printer, spool->errorString()));
        return false;
    }
    const bool drawn = draw(*spool, [&spool] { return spool->error() == QFileDevice::NoError; });
    logRendered(int(pages.size()), bytes, timer.elapsed());
    // Checked before drawn, so a write failure that stopped rendering is reported rather than
    // taken for a stop.
    if (spool->error() != QFileDevice::NoError || !spool->flush()) {
        report(spoolFailure(job.printer, spool->errorString()));
        return false;
    }
    if (!drawn)
        return false; // stopped
    job.pdf = spool;
    // Returns at once: true here means rendered, not accepted by the server.
    send(job);
    return true;
}

void cPrinter::send(const PageJob& job)
{
    // The server may be slow or gone: the window must not wait for it.
    auto outcome = std::make_shared<JobOutcome>();
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    const PrinterService& service = m_service;
    // The job is copied, but the service is held by reference and must outlive the thread.
    QThread* worker = QThread::create([job, outcome, &service] {
        service.ensureQueue(job.printer);
        *outcome = CupsJobSink().send(job);
    });
    // With m_jobs as the context, the handler runs on this object's thread and is dropped if this
    // printer is destroyed first.
    QObject::connect(worker, &QThread::finished, &m_jobs, [this, outcome, timer] {
        if (outcome->ok())
            qCDebug(lcPrint, "job %d accepted in %lld ms", outcome->jobId, qint64(timer->elapsed()));
        else
            qCDebug(lcPrint, "job refused: %s", qPrintable(outcome->detail));
        report(*outcome);
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void cPrinter::report(const JobOutcome& outcome) const
{
    // With no observer, the outcome is dropped.
    if (m_observer)
        m_observer(outcome);
}
