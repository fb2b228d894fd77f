#pragma once

#include "platform/IPrinter.h"
#include "platform/PageSurface.h"

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QSize>
#include <QString>

#include <optional>

class PrinterService;

// The current printer over the printer service: the printers are listed once,
// when the object is made; what each offers comes from the service's cache.
//
// Each page is composed on a page surface; the document's pages are
// rendered to one PDF at the end of the document: a CUPS printer gets it as one job whose media, media source
// and orientation are set explicitly; the PDF printer writes it to the file
// its caller names.
class cPrinter : public IPrinter
{
public:
    // The printers are listed, and the system's default made current, when
    // they are first needed, unless a list is given before.
    explicit cPrinter(const PrinterService& service);

    QList<printing::PrinterEntry> printers() const override;
    void setPrinterList(const printing::PrinterList& list) override;
    printing::Server server() const override;
    bool setCurrent(const QString& deviceName) override;
    bool addPrinter(const printing::PrinterEntry& entry) override;
    bool hasCurrent() const override;
    QString deviceName() const override;
    QString port() const override;

    // The bin set during this run, else the one of the printer's default
    // source; deviceCodes::BinAuto when the printer names no default it lists.
    // The PDF printer has that one bin only.
    bool paperBin(int& code) const override;
    // Kept in this object until another printer is made current; any code is
    // accepted, as a driver's own codes are.
    bool setPaperBin(int code) override;
    // One of the sources the printer lists, or any bin when it cannot be asked.
    bool hasPaperBin(int code) const override;

    // 90 unless the printer prefers reverse landscape (270); -1 when it cannot
    // be asked. The PDF printer turns pages by 90.
    int landscapeRotation() const override;

    bool setOrientation(int orientation) override;
    // A CUPS printer takes the sizes it lists (media-supported, or its PPD's
    // page sizes); the PDF printer takes every known size.
    bool setPaperSize(int code) override;
    // The size set, else the printer's default size.
    bool paperSize(int& code) const override;
    // The PDF printer takes any size; a CUPS printer the sizes its custom
    // range holds (media-supported's custom_min_/custom_max_, as the queue
    // gives its printer's media-size-supported ranges) or that it lists.
    bool setCustomPaperSize(const QSizeF& sizeMm) override;
    bool setScale(Scale scale) override;
    bool setFontName(const QString& name) override;
    bool setFontSize(float points) override;
    bool setFontBold(bool bold) override;
    bool setFontItalic(bool italic) override;
    bool textWidth(const QString& text, double& width) const override;
    bool textHeight(const QString& text, double& height) const override;
    bool setCurrentX(double x) override;
    bool setCurrentY(double y) override;
    bool printLine(const QString& line) override;
    bool drawLine(const QLineF& line, double penWidth) override;

    bool printsToFile() const override { return isPdfPrinter(); }
    // Where the PDF printer writes the next document; used once.
    void setOutputFile(const QString& path) override { m_outputFile = path; }
    void setDocumentTitle(const QString& title) override { m_title = title; }
    void setGuardedFiles(const QList<outputFile::Guard>& files) override { m_guarded = files; }
    QList<outputFile::Guard> guardedFiles() const override { return m_guarded; }
    bool newPage() override;
    void abortDoc() override;
    // CUPS: true once the pages are rendered; the job is sent on a thread of
    // its own and the observer told how it went. PDF printer: true once the
    // file is written; false when no file was named or it could not be written.
    bool endDoc() override;
    void setJobObserver(JobObserver observer) override { m_observer = std::move(observer); }
    void setRenderProgress(RenderProgress progress) override { m_renderProgress = std::move(progress); }

    // The media-source keyword to send with a job for the current bin; empty
    // when the printer has no source for it (the printer then chooses).
    QString paperSource() const;
    // What the current printer offers; ok is false when it cannot be asked.
    const printing::PrinterCaps& currentCaps() const;
    bool isPdfPrinter() const;

private:
    void resetPage();
    // Paper size (portrait, hundredths of a millimetre) and printable area
    // of the current paper, turned as the page is.
    QSize currentPaper() const;
    QMarginsF printableMarginsMm() const;
    int jobOrientation() const;
    void send(const PageJob& job);
    void report(const JobOutcome& outcome) const;

    // The printer list, asked of the service on first use.
    void ensureListed() const;

    const PrinterService& m_service;
    mutable bool m_listed = false;
    mutable QList<printing::PrinterEntry> m_printers;
    printing::Server m_server = printing::Server::Answered;
    mutable int m_current = -1;
    std::optional<int> m_paperBin;

    // The document being composed on the current printer: the pages ended
    // so far, and the one on the surface.
    int m_orientation = Portrait;
    int m_paperCode = 0; // 0: the printer's default size
    QSize m_customPaper; // with m_paperCode PaperUser: portrait, hundredths of a millimetre
    QList<PageDescription> m_pages;
    PageSurface m_surface;
    QString m_outputFile;
    QString m_title;
    QList<outputFile::Guard> m_guarded;
    JobObserver m_observer;
    RenderProgress m_renderProgress;
    // Jobs still being sent report to this object: a printer that is gone
    // hears nothing.
    QObject m_jobs;
};
