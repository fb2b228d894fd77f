#pragma once

#include "platform/ITextSurface.h"
#include "system/printing.h"

#include <QList>
#include <QString>

// The program's printer: the installed printers and one current printer, on
// whose page text is placed and which then prints the page.
// Windows receive it from their caller, so tests can hand them a printer
// service talking to a test CUPS server.
//
// The page operations have defaults that fail, as every operation fails on a
// service without printers; a service that prints overrides them all.
class IPrinter : public ITextSurface
{
public:
    ~IPrinter() override = default;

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

    // --- the page -------------------------------------------------------------
    // Page settings stay until they are changed or another printer is made current.

    enum Orientation { Portrait = 1, Landscape = 2 }; // Windows DMORIENT_* values
    virtual bool setOrientation(int /*orientation*/) { return false; }

    // Windows paper-size code (DMPAPER_*). Setting a size the printer does not
    // take fails and keeps the size it had.
    virtual bool setPaperSize(int /*code*/) { return false; }
    virtual bool paperSize(int& /*code*/) const { return false; }

    // The unit of positions and text measurements. Positions are measured from
    // the top-left corner of the page's printable area, x to the right and y down.
    enum class Scale { Twips, Millimetres };
    virtual bool setScale(Scale /*scale*/) { return false; }

    // The font that text is measured and printed in.
    virtual bool setFontName(const QString& /*name*/) { return false; }
    virtual bool setFontSize(float /*points*/) { return false; }
    virtual bool setFontBold(bool /*bold*/) { return false; }
    virtual bool setFontItalic(bool /*italic*/) { return false; }

    // Ends the document: the page printed so far goes to the printer as one
    // job. Nothing is sent when nothing was printed.
    virtual bool endDoc() { return false; }

    bool textWidth(const QString& /*text*/, double& /*width*/) const override { return false; }
    bool textHeight(const QString& /*text*/, double& /*height*/) const override { return false; }
    bool setCurrentX(double /*x*/) override { return false; }
    bool setCurrentY(double /*y*/) override { return false; }
    bool printLine(const QString& /*line*/) override { return false; }
};
