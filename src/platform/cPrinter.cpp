#include "platform/cPrinter.h"

#include "platform/mEnvelopeLayout.h"
#include "system/SaveFileDialog.h"
#include "system/printJob.h"
#include "system/printMedia.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

// What each page cost and where it went, for the benchmarks:
// QT_LOGGING_RULES="envolo.print.debug=true".
Q_LOGGING_CATEGORY(lcPrint, "envolo.print", QtWarningMsg)

namespace {

constexpr int kBinAuto = 7;    // DMBIN_AUTO
constexpr int kPaperA4 = 9;    // DMPAPER_A4
constexpr int kPaperUser = 256; // DMPAPER_USER: a size without a code of its own

// landscape-orientation-requested-preferred, and orientation-requested
constexpr int kPortrait = 3;
constexpr int kLandscape = 4;
constexpr int kReverseLandscape = 5;

constexpr double kTwipsPerMm = 1440 / 25.4;

printing::PrinterCaps pdfPrinterCaps()
{
    printing::PrinterCaps c;
    c.ok = true;
    c.mediaSources = {QStringLiteral("auto")};
    c.defaultMediaSource = QStringLiteral("auto");
    c.landscapePreference = kLandscape;
    return c;
}

} // namespace

const QString cPrinter::PdfPrinterName = QStringLiteral("Fichier PDF");
const QString cPrinter::PdfPrinterPort = QStringLiteral("PDF:");

printing::PrinterList cPrinter::installedPrinters()
{
    printing::PrinterList list = printing::printerList();
    list.printers << printing::PrinterEntry{PdfPrinterName, PdfPrinterPort};
    if (list.defaultName.isEmpty())
        list.defaultName = list.printers.first().deviceName;
    return list;
}

cPrinter::cPrinter()
{
    const printing::PrinterList list = installedPrinters();
    m_printers = list.printers;
    for (int i = 0; i < m_printers.size() && m_current < 0; ++i)
        if (m_printers[i].deviceName == list.defaultName)
            m_current = i;
    m_caps.insert(PdfPrinterName, pdfPrinterCaps());
}

QList<printing::PrinterEntry> cPrinter::printers() const
{
    return m_printers;
}

bool cPrinter::setCurrent(const QString& deviceName)
{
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
    return false;
}

bool cPrinter::hasCurrent() const
{
    return m_current >= 0;
}

QString cPrinter::deviceName() const
{
    return hasCurrent() ? m_printers[m_current].deviceName : QString();
}

QString cPrinter::port() const
{
    return hasCurrent() ? m_printers[m_current].port : QString();
}

bool cPrinter::isPdfPrinter() const
{
    return deviceName() == PdfPrinterName;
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
    const int fromPrinter = printing::binCodeForSource(c.defaultMediaSource, c.mediaSources);
    code = fromPrinter ? fromPrinter : kBinAuto;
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

int cPrinter::landscapeRotation() const
{
    const printing::PrinterCaps& c = currentCaps();
    if (!c.ok)
        return -1;
    // 90 unless the printer says it turns landscape pages the other way.
    switch (c.landscapePreference) {
    case kReverseLandscape:
        return 270;
    case kLandscape:
    default:
        return 90;
    }
}

QString cPrinter::paperSource() const
{
    int code = 0;
    if (!paperBin(code))
        return QString();
    return printing::sourceForBinCode(code, currentCaps().mediaSources);
}

const printing::PrinterCaps& cPrinter::currentCaps() const
{
    return caps(deviceName());
}

const printing::PrinterCaps& cPrinter::caps(const QString& deviceName) const
{
    auto it = m_caps.find(deviceName);
    if (it == m_caps.end())
        it = m_caps.insert(deviceName, deviceName.isEmpty() ? printing::PrinterCaps() : printing::capabilities(deviceName));
    return it.value();
}

// --- the page ---------------------------------------------------------------

void cPrinter::resetPage()
{
    m_orientation = Portrait;
    m_paperCode = 0;
    m_scale = Scale::Twips;
    m_font = QFont();
    m_x = m_y = 0;
    m_page.clear();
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
    if (!hasCurrent() || printMedia::paperSize(code).isEmpty())
        return false;
    if (!isPdfPrinter()) {
        // A printer that lists no sizes is left to take the job or not.
        const QStringList& media = currentCaps().mediaSupported;
        if (!media.isEmpty() && printMedia::mediaForPaperSize(code, media).isEmpty())
            return false;
    }
    m_paperCode = code;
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
        code = kPaperA4;
        return true;
    }
    const QString media = currentCaps().defaultMedia;
    const int fromPrinter = printMedia::paperCodeForMedia(media);
    code = fromPrinter ? fromPrinter : (media.isEmpty() ? kPaperA4 : kPaperUser);
    return true;
}

QSize cPrinter::currentPaper() const
{
    if (!isPdfPrinter()) {
        const printing::PrinterCaps& c = currentCaps();
        // The printer's own figures for its sizes: the page then matches the
        // paper exactly.
        const QString media = m_paperCode ? printMedia::mediaForPaperSize(m_paperCode, c.mediaSupported) : c.defaultMedia;
        const QSize size = printMedia::mediaSize(media);
        if (!size.isEmpty())
            return size;
    }
    return printMedia::paperSize(m_paperCode ? m_paperCode : kPaperA4);
}

QMarginsF cPrinter::printableMarginsMm() const
{
    if (isPdfPrinter())
        return QMarginsF();
    const printing::PrinterCaps& c = currentCaps();
    const printing::MediaMargins m = printMedia::marginsFor(currentPaper(), c.mediaMargins, c.defaultMargins);
    const QMarginsF upright(m.left / 100.0, m.top / 100.0, m.right / 100.0, m.bottom / 100.0);
    if (m_orientation != Landscape)
        return upright;
    // The landscape page is turned onto the paper a quarter turn
    // anticlockwise (90) or clockwise (270): its edges are the paper's.
    if (landscapeRotation() == 270)
        return QMarginsF(upright.top(), upright.right(), upright.bottom(), upright.left());
    return QMarginsF(upright.bottom(), upright.left(), upright.top(), upright.right());
}

bool cPrinter::setScale(Scale scale)
{
    if (!hasCurrent())
        return false;
    m_scale = scale;
    return true;
}

double cPrinter::toUnits(double mm) const
{
    return m_scale == Scale::Millimetres ? mm : mm * kTwipsPerMm;
}

double cPrinter::toMm(double units) const
{
    return m_scale == Scale::Millimetres ? units : units / kTwipsPerMm;
}

bool cPrinter::setFontName(const QString& name)
{
    if (!hasCurrent() || name.trimmed().isEmpty())
        return false;
    // A family the system lacks is replaced by the nearest one it has, as a
    // printer driver substitutes fonts.
    m_font.setFamily(name);
    return true;
}

bool cPrinter::setFontSize(float points)
{
    if (!hasCurrent() || !(points > 0))
        return false;
    m_font.setPointSizeF(points);
    return true;
}

bool cPrinter::setFontBold(bool bold)
{
    if (!hasCurrent())
        return false;
    m_font.setBold(bold);
    return true;
}

bool cPrinter::setFontItalic(bool italic)
{
    if (!hasCurrent())
        return false;
    m_font.setItalic(italic);
    return true;
}

bool cPrinter::textWidth(const QString& text, double& width) const
{
    if (!hasCurrent())
        return false;
    double widest = 0;
    for (const QString& line : text.split(QLatin1String("\r\n")))
        widest = std::max(widest, PdfPage::lineWidth(m_font, line));
    width = toUnits(widest);
    return true;
}

bool cPrinter::textHeight(const QString& text, double& height) const
{
    if (!hasCurrent())
        return false;
    // As many lines as printing the text line by line takes, and never less
    // than one.
    const auto lines = std::max<qsizetype>(1, mEnvelopeLayout::blockLines(text).size());
    height = toUnits(double(lines) * PdfPage::lineHeight(m_font));
    return true;
}

bool cPrinter::setCurrentX(double x)
{
    if (!hasCurrent())
        return false;
    m_x = toMm(x);
    return true;
}

bool cPrinter::setCurrentY(double y)
{
    if (!hasCurrent())
        return false;
    m_y = toMm(y);
    return true;
}

bool cPrinter::printLine(const QString& line)
{
    if (!hasCurrent())
        return false;
    const QMarginsF margins = printableMarginsMm();
    m_page.addLine(QPointF(margins.left() + m_x, margins.top() + m_y), m_font, line);
    m_x = 0;
    m_y += PdfPage::lineHeight(m_font);
    return true;
}

bool cPrinter::endDoc()
{
    if (!hasCurrent())
        return false;
    if (m_page.isEmpty())
        return true;
    QElapsedTimer timer;
    timer.start();

    const QSize paper = currentPaper();
    const QSizeF upright(paper.width() / 100.0, paper.height() / 100.0);
    m_page.setPaper(m_orientation == Landscape ? upright.transposed() : upright);
    const QString title = QGuiApplication::applicationDisplayName();
    const QByteArray pdf = m_page.toPdf(title);
    m_page.clear();
    m_x = m_y = 0;
    qCDebug(lcPrint, "page rendered: %lld bytes in %lld ms", qint64(pdf.size()), qint64(timer.elapsed()));

    if (isPdfPrinter())
        return savePdf(pdf);

    printJob::JobOptions options;
    options.mediaSize = paper;
    options.mediaSource = paperSource();
    // Landscape the way this printer turns it, so that an envelope lies
    // where its feeding pictures and A4 offsets say.
    options.orientation = m_orientation != Landscape ? kPortrait
                          : landscapeRotation() == 270 ? kReverseLandscape
                                                       : kLandscape;
    QString error;
    const int job = printJob::submitPdf(deviceName(), title, pdf, options, &error);
    if (job > 0)
        qCDebug(lcPrint, "job %d accepted in %lld ms", job, qint64(timer.elapsed()));
    else
        qCDebug(lcPrint, "job refused: %s", qPrintable(error));
    return job > 0;
}

bool cPrinter::savePdf(const QByteArray& pdf) const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString path = SaveFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Enregistrer l'enveloppe"),
                                                   QDir(folder).filePath(QStringLiteral("Enveloppe.pdf")),
                                                   QStringLiteral("Documents PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return false;
    return file.commit();
}
