/*
 * Returns the program's version numbers and fixed identity texts. The numbers and addresses are
 * macros supplied by the build, and text() and versionLine() build their strings from the other
 * functions, so a changed number shows in both.
 */
#include "core/ProgramVersion.h"

// Given by the build; the values below only let the file compile on its own.
#ifndef ENVOLO_VERSION_MAJOR
#define ENVOLO_VERSION_MAJOR 0
#define ENVOLO_VERSION_MINOR 0
#define ENVOLO_VERSION_REVISION 0
#endif
#ifndef ENVOLO_WEB_ADDRESS
#define ENVOLO_WEB_ADDRESS ""
#endif
#ifndef ENVOLO_SUPPORT_MAIL
#define ENVOLO_SUPPORT_MAIL ""
#endif
#ifndef ENVOLO_APP_ID
#define ENVOLO_APP_ID ""
#endif

namespace ProgramVersion {

int majorNumber()
{
    return ENVOLO_VERSION_MAJOR;
}

int minorNumber()
{
    return ENVOLO_VERSION_MINOR;
}

int revisionNumber()
{
    return ENVOLO_VERSION_REVISION;
}

QString text()
{
    // Each arg() fills the lowest remaining placeholder in turn, so 1, 0, 2 gives "1.0.2", with no
    // zero padding.
    return QStringLiteral("%1.%2.%3").arg(majorNumber()).arg(minorNumber()).arg(revisionNumber());
}

QString productName()
{
    return QStringLiteral("Envolo");
}

QString fileDescription()
{
    return QStringLiteral("Impression d'enveloppes");
}

QString copyright()
{
    return QStringLiteral("Copyright © 2026 les auteurs d'Envolo");
}

QString webAddress()
{
    return QStringLiteral(ENVOLO_WEB_ADDRESS);
}

QString supportMail()
{
    return QStringLiteral(ENVOLO_SUPPORT_MAIL);
}

QString applicationId()
{
    return QStringLiteral(ENVOLO_APP_ID);
}

QString versionLine(const QString& command)
{
    return QStringLiteral("%1 (%2) %3\n").arg(command, productName(), text());
}

} // namespace ProgramVersion
