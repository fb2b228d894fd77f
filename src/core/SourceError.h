#pragma once

#include <QString>

// What is wrong with an address file, and where: the 1-based line of the
// source (0 when it is the file as a whole) and the reason, in French.
struct SourceError
{
    int line = 0;
    QString message;

    bool isError() const { return !message.isEmpty(); }
    // "ligne 12 : guillemet non fermé", or the reason alone.
    QString text() const
    {
        return line > 0 ? QStringLiteral("ligne %1 : %2").arg(line).arg(message) : message;
    }
};
