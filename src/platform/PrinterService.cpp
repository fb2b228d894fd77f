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

// What a printer offers, asked now; nothing for no printer.
printing::PrinterCaps askCaps(const QString& deviceName)
{
    if (PrinterService::isPdfPrinter(deviceName))
        return pdfPrinterCaps();
    return deviceName.isEmpty() ? printing::PrinterCaps() : printing::capabilities(deviceName);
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
    if (it == m_caps.end())
        it = m_caps.insert(deviceName, askCaps(deviceName));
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
    s.caps = askCaps(s.current);
    return s;
}

void PrinterService::keep(const QString& deviceName, const printing::PrinterCaps& caps)
{
    if (!deviceName.isEmpty())
        m_caps.insert(deviceName, caps);
}
