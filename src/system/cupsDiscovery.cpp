#include "system/cupsDiscovery.h"

#include "system/cupsText.h"


namespace cupsDiscovery {

namespace {

QString bareUuid(QString uuid)
{
    uuid = uuid.trimmed().toLower();
    if (uuid.startsWith(QLatin1String("urn:uuid:")))
        uuid.remove(0, 9);
    return uuid;
}

// Lower case, every run of other characters than letters and digits one "_".
QString folded(const QString& name)
{
    QString out;
    for (const QChar c : name.toLower()) {
        if (c.isLetterOrNumber())
            out += c;
        else if (!out.isEmpty() && !out.endsWith(QLatin1Char('_')))
            out += QLatin1Char('_');
    }
    while (out.endsWith(QLatin1Char('_')))
        out.chop(1);
    return out;
}

// Reaches the printer found (which resolves its DNS-SD address into the
// destination's device-uri) and hands the connection to ask; false when it
// cannot be reached within msec.
bool reach(const Found& printer, int msec, int* cancel,
           const std::function<void(http_t* http, const QString& uri, const char* resource)>& ask)
{
    const QByteArray name = printer.name.toUtf8();
    cups_dest_t dest{};
    dest.name = const_cast<char*>(name.constData());
    dest.num_options = cupsAddOption("device-uri", printer.deviceUri.toUtf8().constData(), 0, &dest.options);
    char resource[1024] = "";
    http_t* device = cupsConnectDest(&dest, CUPS_DEST_FLAGS_DEVICE, msec, cancel, resource, sizeof resource,
                                     nullptr, nullptr);
    if (device) {
        ask(device, cupsText::fromCups(cupsGetOption("device-uri", dest.num_options, dest.options)), resource);
        httpClose(device);
    }
    cupsFreeOptions(dest.num_options, dest.options);
    return device != nullptr;
}

struct BrowseContext
{
    const std::function<void(const Found&)>* found;
};

int onDest(void* data, unsigned flags, cups_dest_t* dest)
{
    if (flags & CUPS_DEST_FLAGS_REMOVED)
        return 1;
    const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    // A queue of the scheduler's has its own address; a printer only seen on
    // the network has none yet.
    if (!uri || cupsGetOption("printer-uri-supported", dest->num_options, dest->options))
        return 1;
    Found f;
    f.name = cupsText::fromCups(dest->name);
    f.deviceUri = cupsText::fromCups(uri);
    f.info = cupsText::fromCups(cupsGetOption("printer-info", dest->num_options, dest->options));
    f.makeAndModel = cupsText::fromCups(cupsGetOption("printer-make-and-model", dest->num_options, dest->options));
    (*static_cast<BrowseContext*>(data)->found)(f);
    return 1;
}

} // namespace

bool mayAnnounce(const QString& foundName, const cupsQueues::Queue& queue)
{
    // Announced as "<description> @ <computer>": the computer's name may
    // come back too.
    const QString found = folded(foundName);
    for (const QString& own : {folded(queue.info), folded(queue.name)})
        if (!own.isEmpty() && (found == own || found.startsWith(own + QLatin1Char('_'))))
            return true;
    return false;
}

bool isOneOf(const Found& printer, const QList<cupsQueues::Queue>& queues, int msec, int* cancel)
{
    QStringList uuids;
    for (const cupsQueues::Queue& queue : queues)
        if (!queue.uuid.isEmpty() && mayAnnounce(printer.name, queue))
            uuids << bareUuid(queue.uuid);
    if (uuids.isEmpty())
        return false;
    QString uuid;
    reach(printer, msec, cancel, [&uuid](http_t* http, const QString& uri, const char* resource) {
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.toUtf8().constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-uuid");
        ipp_t* response = cupsDoRequest(http, request, resource);
        if (ipp_attribute_t* a = ippFindAttribute(response, "printer-uuid", IPP_TAG_URI))
            uuid = bareUuid(cupsText::fromCups(ippGetString(a, 0, nullptr)));
        ippDelete(response);
    });
    return !uuid.isEmpty() && uuids.contains(uuid);
}

void browse(int msec, int* cancel, const std::function<void(const Found&)>& found)
{
    // cupsEnumDests asks the scheduler for its queues first, on a connection
    // with libcups' own long timeouts. Those queues are asked elsewhere with
    // short ones, so this thread points libcups (its settings are per thread)
    // at a server that cannot exist, and only the network is browsed.
    cupsSetServer("/nonexistent/envolo-no-local-queues");
    BrowseContext context{&found};
    cupsEnumDests(CUPS_DEST_FLAGS_NONE, msec, cancel, 0, 0, onDest, &context);
    cupsSetServer(nullptr);
}

QString resolve(const Found& printer, int msec, int* cancel)
{
    QString resolved;
    reach(printer, msec, cancel, [&resolved](http_t*, const QString& uri, const char*) { resolved = uri; });
    if (resolved.contains(QLatin1String("._tcp")))
        resolved.clear();
    return resolved;
}

bool createLocalQueue(http_t* http, const QString& name, const QString& deviceUri)
{
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_CREATE_LOCAL_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, name.toUtf8().constData());
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, deviceUri.toUtf8().constData());
    ipp_t* response = cupsDoRequest(http, request, "/");
    // "Already exists" comes with the queue's address, like a success.
    const bool ok = response && ippFindAttribute(response, "printer-uri-supported", IPP_TAG_URI);
    ippDelete(response);
    return ok;
}

} // namespace cupsDiscovery
