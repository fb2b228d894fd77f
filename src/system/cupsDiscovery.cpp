#include "system/cupsDiscovery.h"

#include "system/cupsText.h"

namespace cupsDiscovery {

namespace {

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
    const QByteArray name = printer.name.toUtf8();
    cups_dest_t dest{};
    dest.name = const_cast<char*>(name.constData());
    dest.num_options = cupsAddOption("device-uri", printer.deviceUri.toUtf8().constData(), 0, &dest.options);
    char resource[1024] = "";
    // Reaching the device resolves its address and writes it back into the
    // destination's device-uri.
    http_t* device = cupsConnectDest(&dest, CUPS_DEST_FLAGS_DEVICE, msec, cancel, resource, sizeof resource,
                                     nullptr, nullptr);
    QString resolved;
    if (device) {
        resolved = cupsText::fromCups(cupsGetOption("device-uri", dest.num_options, dest.options));
        if (resolved.contains(QLatin1String("._tcp")))
            resolved.clear();
        httpClose(device);
    }
    cupsFreeOptions(dest.num_options, dest.options);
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
