/*
 * Lists the CUPS queues and works out what one printer offers. capabilities asks the queue over
 * IPP, then reads the queue's PPD, then, for an ipp or ipps device URI, asks the device itself;
 * each later source fills only what is still empty, and the user's lpoptions default source is
 * applied last. The PPD and device steps go through the same MediaInfo and PpdInfo records, and
 * the helpers map PPD InputSlot names to IPP media-source keywords and those keywords to Windows
 * bin codes, numbering sources without a fixed code in the order of the printer's list.
 */
#include "system/printing.h"

#include <QHash>
#include <QPageSize>

#include <cstdlib>
#include <iterator>

#include <cups/cups.h>
#include <cups/http.h>
#include <cups/ipp.h>
#include <cups/pwg.h>

#include "system/cupsConnection.h"
#include "system/cupsQueues.h"
#include "system/cupsText.h"
#include "system/deviceCodes.h"
#include "system/printMedia.h"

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
    // Stays 0 unless the answer carries one of the two landscape values.
    int landscapePreference = 0;
    QString deviceUri; // the queue's; a device has none
};

// The attributes asked for in every Get-Printer-Attributes; askPrinter reads exactly these from
// the answer.
const char* const kRequested[] = {
    "media-source-supported",
    "media-source-default",
    "media-col-default",
    "media-col-database",
    "media-supported",
    "media-default",
    "landscape-orientation-requested-preferred",
    "device-uri",
};

int integerMember(ipp_t* col, const char* name)
{
    ipp_attribute_t* a = ippFindAttribute(col, name, IPP_TAG_INTEGER);
    // A member that is missing, or not a plain integer, reads as 0.
    return a ? ippGetInteger(a, 0) : 0;
}

// A media-col collection: its size and margins. The size is empty when the
// entry is a range of custom sizes rather than one size.
MediaMargins marginsOf(ipp_t* col)
{
    MediaMargins m;
    if (ipp_attribute_t* size = ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION)) {
        ipp_t* s = ippGetCollection(size, 0);
        // A custom-size range carries its dimensions as ranges rather than integers, so both read
        // as 0 and the size becomes empty; a zero or negative side does the same.
        m.size = printMedia::portrait(QSize(integerMember(s, "x-dimension"), integerMember(s, "y-dimension")));
        if (m.size.width() <= 0 || m.size.height() <= 0)
            m.size = QSize();
    }
    // Margins sit on the collection itself, not in media-size; each one missing reads as 0.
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
    // Statuses up to OK_CONFLICTING are successes, some with attributes ignored or substituted;
    // anything above is an error and nothing in info is changed.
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
        // media-col-default's source is used only when media-source-default was absent.
        if (info.defaultSource.isEmpty())
            if (ipp_attribute_t* s = ippFindAttribute(col, "media-source", IPP_TAG_KEYWORD))
                info.defaultSource = fromCups(ippGetString(s, 0, nullptr));
        info.defaultMargins = marginsOf(col);
    }
    if (ipp_attribute_t* a = ippFindAttribute(response, "media-col-database", IPP_TAG_BEGIN_COLLECTION)) {
        for (int i = 0, n = ippGetCount(a); i < n; ++i) {
            const MediaMargins m = marginsOf(ippGetCollection(a, i));
            // Range entries, with their empty size, are left out of the list.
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
        // Only landscape (4) and reverse landscape (5) are kept; any other value leaves 0, which
        // capabilities reads as "still unknown".
        if (v == IPP_ORIENT_LANDSCAPE || v == IPP_ORIENT_REVERSE_LANDSCAPE)
            info.landscapePreference = v;
    }
    if (ipp_attribute_t* a = ippFindAttribute(response, "device-uri", IPP_TAG_URI))
        info.deviceUri = fromCups(ippGetString(a, 0, nullptr));
    ippDelete(response);
    return true;
}

// What the queue's PPD says, when it has one.
struct PpdInfo
{
    QStringList inputSlots;
    QString defaultInputSlot;
    int landscapePreference = 0;
    printMedia::PpdPaper paper;
};

PpdInfo parsePpd(const QByteArray& text)
{
    PpdInfo ppd;
    // Paper sizes and imageable areas are read by printMedia; the loop below reads only slots and
    // orientation.
    ppd.paper = printMedia::ppdPaper(text);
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
            // 18 is the length of "*DefaultInputSlot:".
            ppd.defaultInputSlot = QString::fromLatin1(line.mid(18).trimmed());
        } else if (line.startsWith("*LandscapeOrientation:")) {
            // 22 is the length of "*LandscapeOrientation:"; any value other than Plus90 or Minus90
            // leaves 0.
            const QByteArray v = line.mid(22).trimmed();
            if (v == "Plus90")
                ppd.landscapePreference = IPP_ORIENT_LANDSCAPE;
            else if (v == "Minus90")
                ppd.landscapePreference = IPP_ORIENT_REVERSE_LANDSCAPE;
        }
    }
    return ppd;
}

bool fetchPpd(http_t* http, const QString& name, PpdInfo& ppd)
{
    const QByteArray text = cupsText::fetchPpd(http, name);
    // An empty text means there is no PPD to read; ppd is left as the caller made it.
    if (text.isEmpty())
        return false;
    ppd = parsePpd(text);
    return true;
}

// The printer behind an ipp:// or ipps:// queue, asked directly: CUPS does not
// pass on every attribute of the device (the landscape preference among them).
bool askDevice(const QString& deviceUri, MediaInfo& info)
{
    const QByteArray uri = deviceUri.toUtf8();
    char scheme[32], userpass[256], host[256], resource[1024];
    int port = 0;
    // The fixed buffers take the URI's parts; a URI that does not split returns false, and so does
    // any scheme but ipp or ipps, such as usb.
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
    // The request goes to the resource path taken from the device URI, not to "/".
    const bool ok = askPrinter(http, deviceUri, resource, info);
    httpClose(http);
    return ok;
}

// "tray-1" -> "Tray1", as CUPS names InputSlot choices after IPP keywords.
QString ppdize(const QString& keyword)
{
    QString out;
    // The first character and each one after a dash are upper-cased and dashes are dropped:
    // "large-capacity" gives "LargeCapacity"; other characters keep their case.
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
    // Keywords are matched exactly and case-sensitively; 0 means "no fixed code", which
    // binCodeForSource relies on.
    static const struct
    {
        const char* keyword;
        int code;
    } table[] = {
        {"upper", deviceCodes::BinUpper},     {"top", deviceCodes::BinUpper},
        {"lower", deviceCodes::BinLower},     {"bottom", deviceCodes::BinLower},
        {"middle", deviceCodes::BinMiddle},   {"manual", deviceCodes::BinManual},
        {"envelope", deviceCodes::BinEnvelope}, {"auto", deviceCodes::BinAuto},
        {"tractor", deviceCodes::BinTractor}, {"large-capacity", deviceCodes::BinLargeCapacity},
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
    const CupsConnection connection;
    if (!connection) {
        list.server = Server::Unreachable;
        return list;
    }
    bool answered = false;
    const QList<cupsQueues::Queue> queues = cupsQueues::list(connection.get(), &answered);
    if (!answered) {
        // A connection that times out before the list comes is Silent; any other failure to answer
        // is Unreachable.
        list.server = connection.timedOut() ? Server::Silent : Server::Unreachable;
        return list;
    }
    for (const cupsQueues::Queue& q : queues)
        list.printers << PrinterEntry{q.name, q.deviceUri};
    list.defaultName = cupsQueues::defaultName(connection.get(), queues);
    // With no default set, the first queue in the system's order stands in for it.
    if (list.defaultName.isEmpty() && !list.printers.isEmpty())
        list.defaultName = list.printers.first().deviceName;
    return list;
}

QList<PrinterEntry> installedPrinters()
{
    // Each of these two calls printerList afresh, so each asks CUPS again.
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
    const CupsConnection connection;
    if (!connection)
        return caps;
    // The user's defaults (lpoptions) win over the queue's (lpadmin's
    // -o media-source-default, which the queue reports as its own default).
    const QHash<QString, QString> user = cupsQueues::userOptions(deviceName);
    const QString userSource = user.value(QStringLiteral("media-source"));
    const QString userSlot = user.value(QStringLiteral("InputSlot"));

    MediaInfo queue;
    // A queue that does not answer gives caps with ok false and every list empty.
    if (!askPrinter(connection.get(), cupsQueues::printerUri(deviceName), "/", queue))
        return caps;
    const QString deviceUri = queue.deviceUri;
    caps.ok = true;
    caps.mediaSources = queue.sources;
    caps.defaultMediaSource = queue.defaultSource;
    caps.mediaSupported = queue.media;
    caps.defaultMedia = queue.defaultMedia;
    caps.mediaMargins = queue.margins;
    caps.defaultMargins = queue.defaultMargins;
    caps.landscapePreference = queue.landscapePreference;

    // Missing margins alone are enough to read the PPD, though not to ask the device below.
    if (caps.mediaSources.isEmpty() || caps.defaultMediaSource.isEmpty() || caps.landscapePreference == 0
        || caps.mediaSupported.isEmpty() || caps.mediaMargins.isEmpty()) {
        PpdInfo ppd;
        if (fetchPpd(connection.get(), deviceName, ppd)) {
            if (caps.mediaSupported.isEmpty()) {
                caps.mediaSupported = ppd.paper.media;
                // The default size is taken together with its list, so both come from the same
                // source.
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
        // An empty or non-IPP device URI makes askDevice fail, and caps stays as it is.
        if (askDevice(deviceUri, device)) {
            if (caps.mediaSources.isEmpty())
                caps.mediaSources = device.sources;
            if (caps.defaultMediaSource.isEmpty())
                caps.defaultMediaSource = device.defaultSource;
            // When the device fills an empty margins list, its default margins replace the queue's
            // as well.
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

    // The user's media-source wins outright; otherwise the user's InputSlot is mapped: "Tray2"
    // against sources holding "tray-2" gives "tray-2", as ppdize("tray-2") is "Tray2".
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
    // The first match wins. Prefix entries take any slot that starts so ("LowerCassette" gives
    // "bottom"); exact entries take only their own name, so "LargeCapacityTray2" falls through to
    // the general rule.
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
        // Each run of punctuation becomes one dash and resets prev, so "Tray_1" gives "tray-1"
        // with no second dash before the digit.
        if (!c.isLetterOrNumber()) {
            if (!out.isEmpty() && !out.endsWith(QLatin1Char('-')))
                out += QLatin1Char('-');
            prev = QChar();
            continue;
        }
        // Breaks fall between a lower and an upper letter and wherever letters and digits meet;
        // capitals in a row stay together, so "ABCTray" gives "abctray".
        const bool boundary = !prev.isNull()
                              && ((c.isUpper() && prev.isLower()) || (c.isDigit() && prev.isLetter())
                                  || (c.isLetter() && prev.isDigit()));
        if (boundary)
            out += QLatin1Char('-');
        out += c.toLower();
        prev = c;
    }
    // A slot that ends in punctuation would leave trailing dashes; they are cut.
    while (out.endsWith(QLatin1Char('-')))
        out.chop(1);
    return out;
}

int binCodeForSource(const QString& source, const QStringList& printerSources)
{
    if (source.isEmpty())
        return 0;
    // A known keyword keeps its fixed code whether or not the printer lists it.
    if (const int code = fixedBinCode(source))
        return code;
    int next = deviceCodes::BinUser;
    // Only sources without a fixed code take numbers. For {"auto", "tray-1", "main"}, "auto" keeps
    // its fixed code, "tray-1" gets BinUser and "main" BinUser + 1; a keyword not in the list
    // gives 0.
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
    // Each listed source's code is worked out until one matches; when two listed sources share a
    // fixed code, as "top" and "upper" do, the first in the list is returned, and a fixed code
    // that no listed source has gives an empty keyword.
    for (const QString& s : printerSources)
        if (binCodeForSource(s, printerSources) == code)
            return s;
    return QString();
}

} // namespace printing
