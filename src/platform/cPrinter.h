#pragma once

#include "platform/IPrinter.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The printer service over CUPS. The list of printers is read once, when the
// object is made; what each printer offers is asked when first needed and
// kept, so that switching back and forth costs no further round trips.
class cPrinter : public IPrinter
{
public:
    // Reads the installed printers and makes the system's default current.
    cPrinter();

    QList<printing::PrinterEntry> printers() const override;
    bool setCurrent(const QString& deviceName) override;
    bool hasCurrent() const override;
    QString deviceName() const override;
    QString port() const override;

    // The bin set during this run, else the one of the printer's default
    // source; DMBIN_AUTO (7) when the printer names no default it lists.
    bool paperBin(int& code) const override;
    // Kept in this object until another printer is made current; any code is
    // accepted, as a driver's own codes are.
    bool setPaperBin(int code) override;

    int landscapeRotation() const override;

    // The media-source keyword to send with a job for the current bin; empty
    // when the printer has no source for it (the printer then chooses).
    QString paperSource() const;

    // What the current printer offers (asked once, then kept); ok is false
    // without a current printer or when it cannot be asked.
    const printing::PrinterCaps& currentCaps() const;

private:
    const printing::PrinterCaps& caps(const QString& deviceName) const;

    QList<printing::PrinterEntry> m_printers;
    int m_current = -1;
    std::optional<int> m_paperBin;
    mutable QHash<QString, printing::PrinterCaps> m_caps;
};
