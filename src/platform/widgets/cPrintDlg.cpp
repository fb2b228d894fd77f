/*
 * Drives mPrintDlg::PrintDlg through a PrintDlgRecord and the object's own DevModeRecord copy. The
 * constructor fills the record with the system defaults, and ShowSetup and ShowPrint set or clear
 * PD_PRINTSETUP before calling the dialog. After a successful dialog, the device mode is copied
 * back into m_dm. Setters write m_dm and, through devModeChanged, hand the record a fresh snapshot
 * of it. Copies and collate go to the record or to the device mode, depending on
 * CopiesAndCollateByApp.
 */
#include "platform/widgets/cPrintDlg.h"

#include <QApplication>

using namespace mPrintDlg;

cPrintDlg::cPrintDlg(const PrinterService& printers) : m_printers(printers)
{
    // The system fills the record with its default printer's settings; no
    // dialog is shown. The object's own device mode stays empty until a
    // dialog succeeds.
    m_pd.structSize = 66;
    m_pd.flags = PD_RETURNDEFAULT;
    PrintDlg(m_pd, m_printers);
    // The owner is whichever window is active at construction.
    m_pd.hwndOwner = QApplication::activeWindow();
    // Replacing the flags drops PD_RETURNDEFAULT, so later calls show a dialog.
    m_pd.flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC | PD_NOWARNING;
}

bool cPrintDlg::ShowSetup()
{
    return show(true);
}

bool cPrintDlg::ShowPrint()
{
    return show(false);
}

bool cPrintDlg::show(bool setup)
{
    // The flag is set or cleared on every call, so the object can alternate between the two
    // dialogs.
    setFlag(PD_PRINTSETUP, setup);
    if (!PrintDlg(m_pd, m_printers))
        return false;
    // m_dm receives a copy of the value, so later setters never alter the record the dialog
    // returned.
    if (m_pd.hDevMode)
        m_dm = *m_pd.hDevMode;
    return true;
}

qint32 cPrintDlg::ErrCodeDlg(QString& message) const
{
    const quint32 code = CommDlgExtendedError();
    // Code 0 means no error, which after a false return is reported as a cancel.
    switch (code) {
    case 0: message = QStringLiteral("L'utilisateur a annulé l'opération."); break;
    case PDERR_NODEVICES: message = QStringLiteral("Aucune imprimante trouvée."); break;
    case PDERR_NODEFAULTPRN: message = QStringLiteral("Il n'y a pas d'imprimante par défaut."); break;
    case PDERR_PRINTERNOTFOUND: message = QStringLiteral("Imprimante non trouvée"); break;
    default: message = QStringLiteral("Impossible d'ouvrir la fenêtre de configuration d'impression."); break;
    }
    return static_cast<qint32>(code);
}

QString cPrintDlg::PrinterName() const
{
    // The name ends at its first NUL; a name without one is used whole.
    const qsizetype nul = m_dm.deviceName.indexOf(QChar(0));
    return nul < 0 ? m_dm.deviceName : m_dm.deviceName.left(nul);
}

void cPrintDlg::setPrinterName(const QString& name)
{
    const qsizetype nul = name.indexOf(QChar(0));
    m_dm.deviceName = nul < 0 ? name : name.left(nul);
    // The dialog goes by the device name; driver and port are placeholders,
    // as the dialog finds both from the name.
    m_pd.hDevNames = std::make_shared<const DevNamesRecord>(
        DevNamesRecord{QString(8, QLatin1Char(' ')), m_dm.deviceName, QString(5, QLatin1Char(' ')), 0});
}

void cPrintDlg::setPrintQuality(qint32 value)
{
    m_dm.printQuality = static_cast<qint16>(value);
    devModeChanged(DM_PRINTQUALITY);
}

void cPrintDlg::setPaperSize(qint16 value)
{
    m_dm.paperSize = value;
    devModeChanged(DM_PAPERSIZE);
}

void cPrintDlg::setPaperWidth(qint16 value)
{
    m_dm.paperWidth = value;
    devModeChanged(DM_PAPERWIDTH);
}

void cPrintDlg::setPaperLength(qint16 value)
{
    m_dm.paperLength = value;
    devModeChanged(DM_PAPERLENGTH);
}

void cPrintDlg::setColorMode(qint16 value)
{
    m_dm.color = value;
    devModeChanged(DM_COLOR);
}

void cPrintDlg::setOrientation(qint16 value)
{
    m_dm.orientation = value;
    devModeChanged(DM_ORIENTATION);
}

void cPrintDlg::setPrintScale(qint16 value)
{
    m_dm.scale = value;
    devModeChanged(DM_SCALE);
}

void cPrintDlg::setDefaultSource(qint16 value)
{
    m_dm.defaultSource = value;
    devModeChanged(DM_DEFAULTSOURCE);
}

void cPrintDlg::setCopiesAndCollateByApp(bool value)
{
    m_copiesAndCollateByApp = value;
    // Copies and collate handled by the application means the dialog does not read them from the
    // device mode.
    setFlag(PD_USEDEVMODECOPIESANDCOLLATE, !value);
}

qint16 cPrintDlg::Copies() const
{
    return flag(PD_COLLATE) ? static_cast<qint16>(m_pd.nCopies) : m_dm.copies;
}

void cPrintDlg::setCopies(qint16 value)
{
    if (m_copiesAndCollateByApp) {
        m_pd.nCopies = static_cast<quint16>(value);
    } else {
        m_dm.copies = value;
        devModeChanged(DM_COPIES);
    }
}

bool cPrintDlg::Collate() const
{
    // True when either the record's flag or the device mode says to collate.
    return flag(PD_COLLATE) || m_dm.collate != 0;
}

void cPrintDlg::setCollate(bool value)
{
    if (m_copiesAndCollateByApp) {
        setFlag(PD_COLLATE, value);
    } else {
        m_dm.collate = value ? 1 : 0;
        devModeChanged(DM_COLLATE);
    }
}

qint32 cPrintDlg::PrintRange() const
{
    // Selection wins when both flags are set.
    if (flag(PD_SELECTION))
        return 2;
    if (flag(PD_PAGENUMS))
        return 1;
    return 0;
}

void cPrintDlg::setPrintRange(qint32 value)
{
    switch (value) {
    case 1:
        setFlag(PD_PAGENUMS, true);
        setFlag(PD_SELECTION, false);
        break;
    case 2:
        // Page numbers stay as they were: the selection wins when reading.
        setFlag(PD_SELECTION, true);
        break;
    default:
        setFlag(PD_PAGENUMS, false);
        setFlag(PD_SELECTION, false);
        break;
    }
}

void cPrintDlg::setFlag(quint32 f, bool on)
{
    // f may hold several bits; all of them are set or cleared together.
    m_pd.flags = on ? m_pd.flags | f : m_pd.flags & ~f;
}

void cPrintDlg::devModeChanged(quint32 field)
{
    m_dm.fields |= field;
    // Each change allocates a new record, so snapshots held elsewhere keep their values.
    m_pd.hDevMode = std::make_shared<const DevModeRecord>(m_dm);
}
