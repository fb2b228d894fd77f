#pragma once

#include "platform/IPrinter.h"
#include "system/PdfPage.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The printer service over CUPS, with a built-in PDF printer listed after the
// CUPS printers. The list of printers is read once, when the object is made;
// what each printer offers is asked when first needed and kept, so that
// switching back and forth costs no further round trips.
//
// The page is drawn with Qt into a PDF at the end of the document: a CUPS
// printer gets it as one job whose media, media source and orientation are
// set explicitly; the PDF printer asks where to save it.
class cPrinter : public IPrinter
{
public:
    // The PDF printer's device name and port. Its name cannot be a CUPS
    // queue's: queue names have no spaces.
    static const QString PdfPrinterName;
    static const QString PdfPrinterPort;

    // The printers the program can print to: CUPS's, then the PDF printer,
    // which is also the default when CUPS has no printer.
    static printing::PrinterList installedPrinters();

    // Reads the installed printers and makes the system's default current.
    cPrinter();

    QList<printing::PrinterEntry> printers() const override;
    bool setCurrent(const QString& deviceName) override;
    bool hasCurrent() const override;
    QString deviceName() const override;
    QString port() const override;

    // The bin set during this run, else the one of the printer's default
    // source; DMBIN_AUTO (7) when the printer names no default it lists. The
    // PDF printer has that one bin only.
    bool paperBin(int& code) const override;
    // Kept in this object until another printer is made current; any code is
    // accepted, as a driver's own codes are.
    bool setPaperBin(int code) override;

    // 90 unless the printer prefers reverse landscape (270); -1 when it cannot
    // be asked. The PDF printer turns pages by 90.
    int landscapeRotation() const override;

    bool setOrientation(int orientation) override;
    // A CUPS printer takes the sizes it lists (media-supported, or its PPD's
    // page sizes); the PDF printer takes every known size.
    bool setPaperSize(int code) override;
    // The size set, else the printer's default size.
    bool paperSize(int& code) const override;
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
    // CUPS: true once CUPS has accepted the job. PDF printer: true once the
    // file is saved; false when the user cancels the save dialog.
    bool endDoc() override;

    // The media-source keyword to send with a job for the current bin; empty
    // when the printer has no source for it (the printer then chooses).
    QString paperSource() const;

    // What the current printer offers (asked once, then kept); ok is false
    // when it cannot be asked.
    const printing::PrinterCaps& currentCaps() const;

    bool isPdfPrinter() const;

private:
    const printing::PrinterCaps& caps(const QString& deviceName) const;
    void resetPage();
    double toUnits(double mm) const;
    double toMm(double units) const;
    // Paper size (portrait, hundredths of a millimetre) and printable area
    // of the current paper, turned as the page is.
    QSize currentPaper() const;
    QMarginsF printableMarginsMm() const;
    bool savePdf(const QByteArray& pdf) const;

    QList<printing::PrinterEntry> m_printers;
    int m_current = -1;
    std::optional<int> m_paperBin;
    mutable QHash<QString, printing::PrinterCaps> m_caps;

    // The page being composed on the current printer.
    int m_orientation = Portrait;
    int m_paperCode = 0; // 0: the printer's default size
    Scale m_scale = Scale::Twips;
    QFont m_font;
    double m_x = 0; // millimetres from the printable area's corner
    double m_y = 0;
    PdfPage m_page;
};
