#include "platform/PrinterService.h"

#include "system/deviceCodes.h"

namespace {

// landscape-orientation-requested-preferred: the PDF printer turns pages the
// usual way.
constexpr int kLandscape = 4;

// What the built-in PDF printer offers: one automatic bin, landscape by 90
// degrees. It takes every known paper size, which the printer and the print
// dialog know without a list.
printing::PrinterCaps pdfPrinterCaps()
{
    printing::PrinterCaps c;
    c.ok = true;
    c.mediaSources = {QStringLiteral("auto")};
    c.defaultMediaSource = QStringLiteral("auto");
    c.landscapePreference = kLandscape;
    return c;
}

} // namespace

const QString PrinterService::PdfPrinterName = QStringLiteral("Fichier PDF");
const QString PrinterService::PdfPrinterPort = QStringLiteral("PDF:");

printing::PrinterList PrinterService::installed() const
{
    printing::PrinterList list = printing::printerList();
    list.printers << printing::PrinterEntry{PdfPrinterName, PdfPrinterPort};
    if (list.defaultName.isEmpty())
        list.defaultName = list.printers.first().deviceName;
    return list;
}

const printing::PrinterCaps& PrinterService::caps(const QString& deviceName) const
{
    auto it = m_caps.find(deviceName);
    if (it == m_caps.end()) {
        printing::PrinterCaps c;
        if (isPdfPrinter(deviceName))
            c = pdfPrinterCaps();
        else if (!deviceName.isEmpty())
            c = printing::capabilities(deviceName);
        it = m_caps.insert(deviceName, c);
    }
    return it.value();
}

PrinterFacts PrinterService::facts(const printing::PrinterEntry& entry) const
{
    if (isPdfPrinter(entry.deviceName))
        return PrinterFacts::pdfPrinter(entry, caps(entry.deviceName));
    return PrinterFacts::fromCaps(entry, caps(entry.deviceName));
}

PrinterService::Startup PrinterService::askForStartup(const QString& remembered) const
{
    Startup s;
    s.list = installed();
    s.current = s.list.defaultName;
    for (const auto& entry : s.list.printers)
        if (!remembered.isEmpty() && entry.deviceName == remembered)
            s.current = remembered;
    if (isPdfPrinter(s.current))
        s.caps = pdfPrinterCaps();
    else if (!s.current.isEmpty())
        s.caps = printing::capabilities(s.current);
    return s;
}

void PrinterService::keep(const QString& deviceName, const printing::PrinterCaps& caps)
{
    if (!deviceName.isEmpty())
        m_caps.insert(deviceName, caps);
}
