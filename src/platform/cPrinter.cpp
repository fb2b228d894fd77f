#include "platform/cPrinter.h"

namespace {

constexpr int kBinAuto = 7; // DMBIN_AUTO

// landscape-orientation-requested-preferred
constexpr int kLandscape = 4;
constexpr int kReverseLandscape = 5;

} // namespace

cPrinter::cPrinter()
{
    const printing::PrinterList list = printing::printerList();
    m_printers = list.printers;
    for (int i = 0; i < m_printers.size(); ++i)
        if (m_printers[i].deviceName == list.defaultName)
            m_current = i;
    if (m_current < 0 && !m_printers.isEmpty())
        m_current = 0;
}

QList<printing::PrinterEntry> cPrinter::printers() const
{
    return m_printers;
}

bool cPrinter::setCurrent(const QString& deviceName)
{
    for (int i = 0; i < m_printers.size(); ++i) {
        if (m_printers[i].deviceName == deviceName) {
            // A newly chosen printer starts from its own settings, as the
            // system hands them out.
            m_current = i;
            m_paperBin.reset();
            return true;
        }
    }
    return false;
}

bool cPrinter::hasCurrent() const
{
    return m_current >= 0;
}

QString cPrinter::deviceName() const
{
    return hasCurrent() ? m_printers[m_current].deviceName : QString();
}

QString cPrinter::port() const
{
    return hasCurrent() ? m_printers[m_current].port : QString();
}

bool cPrinter::paperBin(int& code) const
{
    if (!hasCurrent())
        return false;
    if (m_paperBin) {
        code = *m_paperBin;
        return true;
    }
    const printing::PrinterCaps& c = currentCaps();
    const int fromPrinter = printing::binCodeForSource(c.defaultMediaSource, c.mediaSources);
    code = fromPrinter ? fromPrinter : kBinAuto;
    return true;
}

bool cPrinter::setPaperBin(int code)
{
    if (!hasCurrent())
        return false;
    m_paperBin = code;
    return true;
}

int cPrinter::landscapeRotation() const
{
    const printing::PrinterCaps& c = currentCaps();
    if (!c.ok)
        return -1;
    // 90 unless the printer says it turns landscape pages the other way.
    switch (c.landscapePreference) {
    case kReverseLandscape:
        return 270;
    case kLandscape:
    default:
        return 90;
    }
}

QString cPrinter::paperSource() const
{
    int code = 0;
    if (!paperBin(code))
        return QString();
    return printing::sourceForBinCode(code, currentCaps().mediaSources);
}

const printing::PrinterCaps& cPrinter::currentCaps() const
{
    return caps(deviceName());
}

const printing::PrinterCaps& cPrinter::caps(const QString& deviceName) const
{
    auto it = m_caps.find(deviceName);
    if (it == m_caps.end())
        it = m_caps.insert(deviceName, deviceName.isEmpty() ? printing::PrinterCaps() : printing::capabilities(deviceName));
    return it.value();
}
