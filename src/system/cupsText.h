#pragma once

#include <QByteArray>
#include <QString>
#include <cups/cups.h>

// Texts out of libcups, which hands back UTF-8 or null.
namespace cupsText {

inline QString fromCups(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// One of a destination's options ("printer-info", "device-uri", ...), empty when unset.
inline QString destOption(const cups_dest_t& dest, const char* name)
{
    return fromCups(cupsGetOption(name, dest.num_options, dest.options));
}

// The queue's PPD, as the server hands it out; empty when it has none or
// cannot be reached.
QByteArray fetchPpd(http_t* http, const QString& deviceName);

} // namespace cupsText
