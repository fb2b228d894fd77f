#include "system/printing.h"

#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QTemporaryFile>
#include <QUrl>

#include <cstdlib>
#include <iterator>

#include <cups/cups.h>
#include <cups/http.h>
#include <cups/ipp.h>
#include <cups/pwg.h>

#include "system/cupsText.h"

namespace printing {

namespace {

using cupsText::destOption;
using cupsText::fromCups;

// What one IPP answer (the queue's or the device's) tells about media.
struct MediaInfo
{
    QStringList sources;
    QString defaultSource;
    QStringList media;
    QString defaultMedia;
    QList<MediaMargins> margins;
    MediaMargins defaultMargins;
    int landscapePreference = 0;
};

const char* const kRequested[] = {
    "media-source-supported",
    "media-source-default",
    "media-col-default",
    "media-col-database",
    "media-supported",
    "media-default",
    "landscape-orientation-requested-preferred",
};

// Two sizes that differ by less than this (hundredths of a millimetre) are
// the same paper: the same envelope is 104.77 mm wide to one and 104.8 to another.
constexpr int kSizeTolerance = 100;

bool sameSize(const QSize& a, const QSize& b)
{
    return std::abs(a.width() - b.width()) <= kSizeTolerance && std::abs(a.height() - b.height()) <= kSizeTolerance;
}

QSize portrait(const QSize& s)
{
    return s.width() <= s.height() ? s : s.transposed();
}

int integerMember(ipp_t* col, const char* name)
{
    ipp_attribute_t* a = ippFindAttribute(col, name, IPP_TAG_INTEGER);
    return a ? ippGetInteger(a, 0) : 0;
}

// A media-col collection: its size and margins. The size is empty when the
// entry is a range of custom sizes rather than one size.
MediaMargins marginsOf(ipp_t* col)
{
    MediaMargins m;
    if (ipp_attribute_t* size = ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION)) {
        ipp_t* s = ippGetCollection(size, 0);
        m.size = portrait(QSize(integerMember(s, "x-dimension"), integerMember(s, "y-dimension")));
        if (m.size.width() <= 0 || m.size.height() <= 0)
            m.size = QSize();
    }
    m.left = integerMember(col, "media-left-margin");
    m.right = integerMember(col, "media-right-margin");
    m.top = integerMember(col, "media-top-margin");
    m.bottom = integerMember(col, "media-bottom-margin");
    return m;
}

QStringList strings(ipp_attribute_t* attr)
{
    QStringList list;
    for (int i = 0, n = ippGetCount(attr); i < n; ++i)
        list << fromCups(ippGetString(attr, i, nullptr));
    return list;
}

// Sends Get-Printer-Attributes for printerUri; false when the printer did not
// answer.
bool askPrinter(http_t* http, const QString& printerUri, const char* resource, MediaInfo& info)
{
    const QByteArray uri = printerUri.toUtf8();
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(kRequested)), nullptr, kRequested);
    ipp_t* response = cupsDoRequest(http, request, resource); // frees the request
    if (!response)
        return false;
    if (ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
        ippDelete(response);
        return false;
    }

    if (ipp_attribute_t* a = ippFindAttribute(response, "media-source-supported", IPP_TAG_KEYWORD))
        info.sources = strings(a);
    if (ipp_attribute_t* a = ippFindAttribute(response, "media-source-default", IPP_TAG_KEYWORD))
        info.defaultSource = fromCups(ippGetString(a, 0, nullptr));
    if (ipp_attribute_t* a = ippFindAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION)) {
        ipp_t* col = ippGetCollection(a, 0);
        if (info.defaultSource.isEmpty())
            if (ipp_attribute_t* s = ippFindAttribute(col, "media-source", IPP_TAG_KEYWORD))
                info.defaultSource = fromCups(ippGetString(s, 0, nullptr));
        info.defaultMargins = marginsOf(col);
    }
    if (ipp_attribute_t* a = ippFindAttribute(response, "media-col-database", IPP_TAG_BEGIN_COLLECTION)) {
        for (int i = 0, n = ippGetCount(a); i < n; ++i) {
            const MediaMargins m = marginsOf(ippGetCollection(a, i));
            if (m.size.isValid())
                info.margins << m;
        }
    }
    if (ipp_attribute_t* a = ippFindAttribute(response, "media-supported", IPP_TAG_KEYWORD))
        info.media = strings(a);
    if (ipp_attribute_t* a = ippFindAttribute(response, "media-default", IPP_TAG_KEYWORD))
        info.defaultMedia = fromCups(ippGetString(a, 0, nullptr));
    if (ipp_attribute_t* a = ippFindAttribute(response, "landscape-orientation-requested-preferred", IPP_TAG_ENUM)) {
        const int v = ippGetInteger(a, 0);
        if (v == IPP_ORIENT_LANDSCAPE || v == IPP_ORIENT_REVERSE_LANDSCAPE)
            info.landscapePreference = v;
    }
    ippDelete(response);
    return true;
}

// What the queue's PPD says, when it has one.
struct PpdInfo
{
    QStringList inputSlots;
    QString defaultInputSlot;
    int landscapePreference = 0;
    PpdPaper paper;
};

PpdInfo parsePpd(const QByteArray& text)
{
    PpdInfo ppd;
    ppd.paper = ppdPaper(text);
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("*InputSlot ")) {
            // *InputSlot Tray1/Tray 1: "..." (the translation is optional)
            const QByteArray choice = line.mid(11);
            int end = 0;
            while (end < choice.size() && choice[end] != '/' && choice[end] != ':')
                ++end;
            if (end > 0 && end < choice.size())
                ppd.inputSlots << QString::fromLatin1(choice.left(end).trimmed());
        } else if (line.startsWith("*DefaultInputSlot:")) {
            ppd.defaultInputSlot = QString::fromLatin1(line.mid(18).trimmed());
        } else if (line.startsWith("*LandscapeOrientation:")) {
            const QByteArray v = line.mid(22).trimmed();
            if (v == "Plus90")
                ppd.landscapePreference = IPP_ORIENT_LANDSCAPE;
            else if (v == "Minus90")
                ppd.landscapePreference = IPP_ORIENT_REVERSE_LANDSCAPE;
        }
    }
    return ppd;
}

bool fetchPpd(const QString& name, PpdInfo& ppd)
{
    QTemporaryFile file;
    if (!file.open())
        return false;
    file.close();
    const QByteArray resource = "/printers/" + QUrl::toPercentEncoding(name) + ".ppd";
    const QByteArray path = QFile::encodeName(file.fileName());
    if (cupsGetFile(CUPS_HTTP_DEFAULT, resource.constData(), path.constData()) != HTTP_STATUS_OK)
        return false;
    QFile in(file.fileName());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    ppd = parsePpd(in.readAll());
    return true;
}

// The printer behind an ipp:// or ipps:// queue, asked directly: CUPS does not
// pass on every attribute of the device (the landscape preference among them).
bool askDevice(const QString& deviceUri, MediaInfo& info)
{
    const QByteArray uri = deviceUri.toUtf8();
    char scheme[32], userpass[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.constData(), scheme, sizeof scheme, userpass, sizeof userpass,
                        host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return false;
    const QByteArray s(scheme);
    if (s != "ipp" && s != "ipps")
        return false;
    // Short waits: a printer that is off must not hold up the program for long.
    http_t* http = httpConnect2(host, port, nullptr, AF_UNSPEC,
                                s == "ipps" ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED,
                                1, 1500, nullptr);
    if (!http)
        return false;
    httpSetTimeout(http, 3.0, nullptr, nullptr);
    const bool ok = askPrinter(http, deviceUri, resource, info);
    httpClose(http);
    return ok;
}

// "tray-1" -> "Tray1", as CUPS names InputSlot choices after IPP keywords.
QString ppdize(const QString& keyword)
{
    QString out;
    bool upper = true;
    for (QChar c : keyword) {
        if (c == QLatin1Char('-')) {
            upper = true;
            continue;
        }
        out += upper ? c.toUpper() : c;
        upper = false;
    }
    return out;
}

QString slotToSource(const QString& slot, const QStringList& sources)
{
    for (const QString& s : sources)
        if (ppdize(s).compare(slot, Qt::CaseInsensitive) == 0)
            return s;
    return sourceForInputSlot(slot);
}

int fixedBinCode(const QString& source)
{
    static const struct
    {
        const char* keyword;
        int code;
    } table[] = {
        {"upper", 1},  {"top", 1},      {"lower", 2},    {"bottom", 2},          {"middle", 3},
        {"manual", 4}, {"envelope", 5}, {"auto", 7},     {"tractor", 8},         {"large-capacity", 11},
    };
    for (const auto& e : table)
        if (source == QLatin1String(e.keyword))
            return e.code;
    return 0;
}

} // namespace

PrinterList printerList()
{
    PrinterList list;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.is_default)
            list.defaultName = fromCups(d.name);
        if (d.instance) // instances are lpoptions presets, not printers
            continue;
        list.printers << PrinterEntry{fromCups(d.name), destOption(d, "device-uri")};
    }
    cupsFreeDests(count, dests);
    if (list.defaultName.isEmpty() && !list.printers.isEmpty())
        list.defaultName = list.printers.first().deviceName;
    return list;
}

QList<PrinterEntry> installedPrinters()
{
    return printerList().printers;
}

QString defaultPrinterName()
{
    return printerList().defaultName;
}

PrinterCaps capabilities(const QString& deviceName)
{
    PrinterCaps caps;
    if (deviceName.isEmpty())
        return caps;
    const QByteArray name = deviceName.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return caps;
    // The user's defaults (lpoptions, or lpadmin's -o media-source-default)
    // come with the destination's options and win over the printer's own.
    const QString userSource = destOption(*dest, "media-source");
    const QString userSlot = destOption(*dest, "InputSlot");
    const QString deviceUri = destOption(*dest, "device-uri");
    QString printerUri = destOption(*dest, "printer-uri-supported");
    cupsFreeDests(1, dest);
    if (printerUri.isEmpty()) {
        char uri[1024];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                         "/printers/%s", name.constData());
        printerUri = QString::fromUtf8(uri);
    }

    MediaInfo queue;
    if (!askPrinter(CUPS_HTTP_DEFAULT, printerUri, "/", queue))
        return caps;
    caps.ok = true;
    caps.mediaSources = queue.sources;
    caps.defaultMediaSource = queue.defaultSource;
    caps.mediaSupported = queue.media;
    caps.defaultMedia = queue.defaultMedia;
    caps.mediaMargins = queue.margins;
    caps.defaultMargins = queue.defaultMargins;
    caps.landscapePreference = queue.landscapePreference;

    if (caps.mediaSources.isEmpty() || caps.defaultMediaSource.isEmpty() || caps.landscapePreference == 0
        || caps.mediaSupported.isEmpty() || caps.mediaMargins.isEmpty()) {
        PpdInfo ppd;
        if (fetchPpd(deviceName, ppd)) {
            if (caps.mediaSupported.isEmpty()) {
                caps.mediaSupported = ppd.paper.media;
                caps.defaultMedia = ppd.paper.defaultMedia;
            }
            if (caps.mediaMargins.isEmpty())
                caps.mediaMargins = ppd.paper.margins;
            if (caps.mediaSources.isEmpty())
                for (const QString& slot : ppd.inputSlots)
                    caps.mediaSources << sourceForInputSlot(slot);
            if (caps.defaultMediaSource.isEmpty() && !ppd.defaultInputSlot.isEmpty())
                caps.defaultMediaSource = slotToSource(ppd.defaultInputSlot, caps.mediaSources);
            if (caps.landscapePreference == 0)
                caps.landscapePreference = ppd.landscapePreference;
        }
    }

    if (caps.mediaSources.isEmpty() || caps.defaultMediaSource.isEmpty() || caps.landscapePreference == 0
        || caps.mediaSupported.isEmpty()) {
        MediaInfo device;
        if (askDevice(deviceUri, device)) {
            if (caps.mediaSources.isEmpty())
                caps.mediaSources = device.sources;
            if (caps.defaultMediaSource.isEmpty())
                caps.defaultMediaSource = device.defaultSource;
            if (caps.mediaSupported.isEmpty()) {
                caps.mediaSupported = device.media;
                caps.defaultMedia = device.defaultMedia;
            }
            if (caps.mediaMargins.isEmpty()) {
                caps.mediaMargins = device.margins;
                caps.defaultMargins = device.defaultMargins;
            }
            if (caps.landscapePreference == 0)
                caps.landscapePreference = device.landscapePreference;
        }
    }

    if (!userSource.isEmpty())
        caps.defaultMediaSource = userSource;
    else if (!userSlot.isEmpty())
        caps.defaultMediaSource = slotToSource(userSlot, caps.mediaSources);
    return caps;
}

QString sourceForInputSlot(const QString& inputSlot)
{
    // The names drivers' PPDs commonly use, mapped as CUPS maps them.
    static const struct
    {
        const char* slot;
        const char* source;
        bool prefix;
    } table[] = {
        {"Auto", "auto", false},          {"Cassette", "main", false},      {"PhotoTray", "photo", false},
        {"CD", "disc", false},            {"MP", "by-pass-tray", false},    {"MPTray", "by-pass-tray", false},
        {"Multipurpose", "by-pass-tray", true},                            {"LargeCapacity", "large-capacity", false},
        {"Lower", "bottom", true},        {"Middle", "middle", true},       {"Upper", "top", true},
        {"Side", "side", true},           {"Roll", "main-roll", false},     {"ManualFeed", "manual", false},
    };
    for (const auto& e : table) {
        const QLatin1String slot(e.slot);
        if (e.prefix ? inputSlot.startsWith(slot, Qt::CaseInsensitive)
                     : inputSlot.compare(slot, Qt::CaseInsensitive) == 0)
            return QLatin1String(e.source);
    }

    // Otherwise "LargeCapacityTray2" -> "large-capacity-tray-2".
    QString out;
    QChar prev;
    for (QChar c : inputSlot) {
        if (!c.isLetterOrNumber()) {
            if (!out.isEmpty() && !out.endsWith(QLatin1Char('-')))
                out += QLatin1Char('-');
            prev = QChar();
            continue;
        }
        const bool boundary = !prev.isNull()
                              && ((c.isUpper() && prev.isLower()) || (c.isDigit() && prev.isLetter())
                                  || (c.isLetter() && prev.isDigit()));
        if (boundary)
            out += QLatin1Char('-');
        out += c.toLower();
        prev = c;
    }
    while (out.endsWith(QLatin1Char('-')))
        out.chop(1);
    return out;
}

int binCodeForSource(const QString& source, const QStringList& printerSources)
{
    if (source.isEmpty())
        return 0;
    if (const int code = fixedBinCode(source))
        return code;
    int next = 256;
    for (const QString& s : printerSources) {
        if (fixedBinCode(s))
            continue;
        if (s == source)
            return next;
        ++next;
    }
    return 0;
}

QString sourceForBinCode(int code, const QStringList& printerSources)
{
    if (code <= 0)
        return QString();
    for (const QString& s : printerSources)
        if (binCodeForSource(s, printerSources) == code)
            return s;
    return QString();
}

// --- paper sizes --------------------------------------------------------------

namespace {

QSize hundredthsOfMm(const QSizeF& size, QPageSize::Unit unit)
{
    // Inches exactly, so that American sizes come out as the printers' own figures.
    const double factor = unit == QPageSize::Inch ? 2540 : unit == QPageSize::Millimeter ? 100 : 0;
    const QSizeF s = factor > 0 ? size * factor : QPageSize(size, unit).size(QPageSize::Millimeter) * 100;
    return QSize(qRound(s.width()), qRound(s.height()));
}

QString pwgName(const QSize& size)
{
    const pwg_media_t* m = pwgMediaForSize(size.width(), size.height());
    return m && m->pwg ? QString::fromUtf8(m->pwg) : QString();
}

// "*Keyword Option/Translation: value" -> Option and the value without quotes.
bool ppdOption(const QByteArray& line, int keywordLength, QByteArray& option, QByteArray& value)
{
    const QByteArray rest = line.mid(keywordLength);
    const int colon = rest.indexOf(':');
    if (colon < 0)
        return false;
    option = rest.left(colon);
    const int slash = option.indexOf('/');
    if (slash >= 0)
        option.truncate(slash);
    option = option.trimmed();
    value = rest.mid(colon + 1).trimmed();
    if (value.startsWith('"'))
        value = value.mid(1, value.lastIndexOf('"') > 0 ? value.lastIndexOf('"') - 1 : -1);
    return !option.isEmpty();
}

QList<double> numbers(const QByteArray& text)
{
    QList<double> list;
    for (const QByteArray& part : text.simplified().split(' ')) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (ok)
            list << v;
    }
    return list;
}

} // namespace

QSize paperSize(int paperCode)
{
    const QPageSize::PageSizeId id = QPageSize::id(paperCode);
    if (id == QPageSize::Custom)
        return QSize();
    return portrait(hundredthsOfMm(QPageSize::definitionSize(id), QPageSize::definitionUnits(id)));
}

QSize mediaSize(const QString& media)
{
    const QByteArray name = media.toUtf8();
    const pwg_media_t* m = pwgMediaForPWG(name.constData());
    if (!m || m->width <= 0 || m->length <= 0)
        return QSize();
    return portrait(QSize(m->width, m->length));
}

QString mediaForPaperSize(int paperCode, const QStringList& mediaSupported)
{
    const QSize size = paperSize(paperCode);
    if (size.isEmpty())
        return QString();
    QSize rangeMin, rangeMax;
    for (const QString& media : mediaSupported) {
        if (media.startsWith(QLatin1String("custom_min_")))
            rangeMin = mediaSize(media);
        else if (media.startsWith(QLatin1String("custom_max_")))
            rangeMax = mediaSize(media);
        else if (sameSize(mediaSize(media), size))
            return media;
    }
    // A range is given as smallest width and length and largest ones, not as
    // portrait sizes: compare side by side.
    if (rangeMin.isValid() && rangeMax.isValid() && size.width() >= rangeMin.width()
        && size.height() >= rangeMin.height() && size.width() <= rangeMax.width()
        && size.height() <= rangeMax.height())
        return pwgName(size);
    return QString();
}

int paperCodeForMedia(const QString& media)
{
    const QSize size = mediaSize(media);
    if (size.isEmpty())
        return 0;
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto pageId = static_cast<QPageSize::PageSizeId>(id);
        const int code = QPageSize::windowsId(pageId);
        if (code > 0 && QPageSize::id(code) == pageId && sameSize(paperSize(code), size))
            return code;
    }
    return 0;
}

MediaMargins marginsFor(const QSize& size, const QList<MediaMargins>& list, const MediaMargins& fallback)
{
    const QSize p = portrait(size);
    for (const MediaMargins& m : list)
        if (sameSize(m.size, p))
            return m;
    MediaMargins m = fallback;
    m.size = p;
    return m;
}

PpdPaper ppdPaper(const QByteArray& ppdText)
{
    struct Page
    {
        QString media;
        QSizeF points;                 // *PaperDimension
        QList<double> imageable;       // *ImageableArea: llx lly urx ury
    };
    QList<QByteArray> order;
    QHash<QByteArray, Page> pages;
    QByteArray defaultName;
    for (const QByteArray& raw : ppdText.split('\n')) {
        const QByteArray line = raw.trimmed();
        QByteArray option, value;
        if (line.startsWith("*PageSize ") && ppdOption(line, 10, option, value)) {
            if (!pages.contains(option))
                order << option;
            pages[option];
        } else if (line.startsWith("*PaperDimension ") && ppdOption(line, 16, option, value)) {
            const QList<double> n = numbers(value);
            if (n.size() == 2)
                pages[option].points = QSizeF(n[0], n[1]);
        } else if (line.startsWith("*ImageableArea ") && ppdOption(line, 15, option, value)) {
            const QList<double> n = numbers(value);
            if (n.size() == 4)
                pages[option].imageable = n;
        } else if (line.startsWith("*DefaultPageSize:")) {
            defaultName = line.mid(17).trimmed();
        }
    }

    PpdPaper paper;
    const double toHundredths = 2540.0 / 72;
    for (const QByteArray& name : order) {
        const Page& page = pages[name];
        QString media;
        if (const pwg_media_t* m = pwgMediaForPPD(name.constData()); m && m->pwg)
            media = QString::fromUtf8(m->pwg);
        QSize size = mediaSize(media);
        if (page.points.isValid()) {
            size = portrait(QSize(qRound(page.points.width() * toHundredths), qRound(page.points.height() * toHundredths)));
            if (media.isEmpty())
                media = pwgName(size);
        }
        if (media.isEmpty())
            continue;
        paper.media << media;
        if (name == defaultName)
            paper.defaultMedia = media;
        if (page.points.isValid() && page.imageable.size() == 4) {
            // PostScript measures up from the bottom left corner, in points.
            const QList<double>& a = page.imageable;
            MediaMargins m;
            m.size = size;
            m.left = qRound(a[0] * toHundredths);
            m.bottom = qRound(a[1] * toHundredths);
            m.right = qRound((page.points.width() - a[2]) * toHundredths);
            m.top = qRound((page.points.height() - a[3]) * toHundredths);
            paper.margins << m;
        }
    }
    return paper;
}

// --- jobs -------------------------------------------------------------------

QList<QPair<QByteArray, QByteArray>> jobOptionStrings(const JobOptions& options)
{
    QList<QPair<QByteArray, QByteArray>> list;
    if (options.mediaSize.isValid()) {
        // media-col rather than media: CUPS passes the source on to the
        // printer only as part of the media collection.
        QByteArray col = "{media-size={x-dimension=" + QByteArray::number(options.mediaSize.width())
                         + " y-dimension=" + QByteArray::number(options.mediaSize.height()) + "}";
        if (!options.mediaSource.isEmpty())
            col += " media-source=" + options.mediaSource.toUtf8();
        col += "}";
        list.append(qMakePair(QByteArray("media-col"), col));
    } else if (!options.mediaSource.isEmpty()) {
        list.append(qMakePair(QByteArray("media-col"), "{media-source=" + options.mediaSource.toUtf8() + "}"));
    }
    list.append(qMakePair(QByteArray("orientation-requested"), QByteArray::number(options.orientation)));
    // The page is drawn at the paper's size: it must not be fitted to the
    // printable area, which would move everything placed on it.
    list.append(qMakePair(QByteArray("print-scaling"), QByteArray("none")));
    return list;
}

int submitPdf(const QString& deviceName, const QString& title, const QByteArray& pdf, const JobOptions& options,
              QString* error)
{
    const QByteArray name = deviceName.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t* opts = nullptr;
    int count = 0;
    for (const auto& o : jobOptionStrings(options))
        count = cupsAddOption(o.first.constData(), o.second.constData(), count, &opts);

    auto fail = [&](int job) {
        if (error)
            *error = fromCups(cupsLastErrorString());
        if (job > 0)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        cupsFreeOptions(count, opts);
        return 0;
    };

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), count, opts);
    if (job <= 0)
        return fail(0);
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        return fail(job);
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) != HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        return fail(job);
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_CONFLICTING)
        return fail(job);
    cupsFreeOptions(count, opts);
    return job;
}

} // namespace printing
