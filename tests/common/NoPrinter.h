/*
 * An IPrinter that lists no printers and refuses every request, standing in for a machine with
 * nothing installed.
 */
#pragma once

#include "platform/IPrinter.h"

// A machine with no printer installed.
class NoPrinter : public IPrinter
{
public:
    QList<printing::PrinterEntry> printers() const override { return {}; }
    // Any name is rejected, so hasCurrent stays false after every call.
    bool setCurrent(const QString&) override { return false; }
    bool hasCurrent() const override { return false; }
    QString deviceName() const override { return {}; }
    QString port() const override { return {}; }
    bool paperBin(int&) const override { return false; }
    bool setPaperBin(int) override { return false; }
    int landscapeRotation() const override { return -1; }
};
