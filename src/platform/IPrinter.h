#pragma once

#include "system/printing.h"

#include <QList>
#include <QString>

// The program's printer: the installed printers and one current printer.
// Windows receive it from their caller, so tests can hand them a printer
// service talking to a test CUPS server.
class IPrinter
{
public:
    virtual ~IPrinter() = default;

    virtual QList<printing::PrinterEntry> printers() const = 0;
    // Makes the named printer current; false (and nothing changes) when it is not installed.
    virtual bool setCurrent(const QString& deviceName) = 0;
    // false when there is no current printer (nothing installed).
    virtual bool hasCurrent() const = 0;
    virtual QString deviceName() const = 0;
    virtual QString port() const = 0;

    // Paper-bin code (Windows DMBIN_* numbering). Reading fails (returns false)
    // when there is no current printer.
    virtual bool paperBin(int& code) const = 0;
    virtual bool setPaperBin(int code) = 0;

    // 90 or 270 as the printer turns a page to landscape; -1 when it cannot be asked.
    virtual int landscapeRotation() const = 0;
};
