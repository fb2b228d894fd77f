#pragma once

#include "platform/IPageSurface.h"
#include "platform/JobSink.h"
#include "system/deviceCodes.h"
#include "system/printing.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

// The program's printer: the installed printers and one current printer, on
// whose page text is placed and which then prints the page.
// Windows receive it from their caller, so tests can hand them a printer
// talking to a test print server.
//
// The page operations have defaults that fail, as every operation fails on a
// service without printers; a printer that prints overrides them all.
class IPrinter : public IPageSurface
{
public:
    ~IPrinter() override = default;

    virtual QList<printing::PrinterEntry> printers() const = 0;
    // How the print server took the question for that list.
    virtual printing::Server server() const { return printing::Server::Answered; }
    // Takes the printers as they were listed elsewhere (at start-up, off the
    // UI thread), the list's default made current; a printer that lists its
    // printers itself ignores it.
    virtual void setPrinterList(const printing::PrinterList& /*list*/) {}
    // Adds a printer to the list, before the PDF printer: one found on the
    // network that the print dialog had the server make a queue for. false
    // when it is listed already, or when the list cannot grow.
    virtual bool addPrinter(const printing::PrinterEntry& /*entry*/) { return false; }
    // Makes the named printer current; false (and nothing changes) when it is not installed.
    virtual bool setCurrent(const QString& deviceName) = 0;
    // false when there is no current printer (nothing installed).
    virtual bool hasCurrent() const = 0;
    virtual QString deviceName() const = 0;
    virtual QString port() const = 0;

    // Paper-bin code (deviceCodes::Bin*). Reading fails (returns false) when
    // there is no current printer.
    virtual bool paperBin(int& code) const = 0;
    virtual bool setPaperBin(int code) = 0;
    // Whether the current printer has that bin; a printer that cannot say is taken to have it.
    virtual bool hasPaperBin(int /*code*/) const { return hasCurrent(); }

    // 90 or 270 as the printer turns a page to landscape; -1 when it cannot be asked.
    virtual int landscapeRotation() const = 0;

    // --- the page -------------------------------------------------------------
    // Page settings stay until they are changed or another printer is made current.

    enum Orientation { Portrait = deviceCodes::Portrait, Landscape = deviceCodes::Landscape };
    virtual bool setOrientation(int /*orientation*/) { return false; }

    // Paper-size code (deviceCodes, or the envelope formats' codes). Setting a
    // size the printer does not take fails and keeps the size it had.
    virtual bool setPaperSize(int /*code*/) { return false; }
    virtual bool paperSize(int& /*code*/) const { return false; }
    // A size without a code (an envelope of the user's own size), in
    // millimetres, either way round: taken when the printer takes custom
    // sizes that hold it (its media ranges), or lists that size. paperSize
    // then reads deviceCodes::PaperUser. Refused, keeping the size it had,
    // otherwise.
    virtual bool setCustomPaperSize(const QSizeF& /*sizeMm*/) { return false; }

    bool setScale(Scale /*scale*/) override { return false; }
    bool setFontName(const QString& /*name*/) override { return false; }
    bool setFontSize(float /*points*/) override { return false; }
    bool setFontBold(bool /*bold*/) override { return false; }
    bool setFontItalic(bool /*italic*/) override { return false; }
    bool textWidth(const QString& /*text*/, double& /*width*/) const override { return false; }
    bool textHeight(const QString& /*text*/, double& /*height*/) const override { return false; }
    bool setCurrentX(double /*x*/) override { return false; }
    bool setCurrentY(double /*y*/) override { return false; }
    bool printLine(const QString& /*line*/) override { return false; }

    // A printer that writes a file rather than paper (the PDF printer): the
    // caller asks the user where, and says so before the document ends.
    virtual bool printsToFile() const { return false; }
    virtual void setOutputFile(const QString& /*path*/) {}
    // The next document's name, as print queues list its job (and as the PDF
    // names its title); used once. Without one the document carries the
    // program's name.
    virtual void setDocumentTitle(const QString& /*title*/) {}
    // Files such a printer never writes its document over (the program's own
    // files, the command's input): kept until set again.
    virtual void setGuardedFiles(const QList<outputFile::Guard>& /*files*/) {}
    virtual QList<outputFile::Guard> guardedFiles() const { return {}; }

    // Ends the page and starts another in the same document, with the same
    // orientation and paper size (a series of envelopes is one job).
    virtual bool newPage() { return false; }
    // Drops the document composed so far, every page of it; nothing is sent.
    virtual void abortDoc() {}

    // Ends the document: the pages printed so far go to the printer as one
    // job (or to the output file). Nothing is sent when nothing was printed.
    // True when the pages were handed over; how their delivery ended comes to
    // the job observer, on the UI thread, once it is known.
    virtual bool endDoc() { return false; }

    // Told after each page endDoc renders (done, total); false stops the
    // rendering, and endDoc then sends nothing and returns false.
    using RenderProgress = std::function<bool(int done, int total)>;
    virtual void setRenderProgress(RenderProgress /*progress*/) {}

    using JobObserver = std::function<void(const JobOutcome&)>;
    virtual void setJobObserver(JobObserver /*observer*/) {}
};
