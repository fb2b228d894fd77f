#pragma once

#include "platform/widgets/mPrintDlg.h"

#include <QString>
#include <QWidget>
#include <QtGlobal>

// The print and print-setup dialogs as an object: a print-dialog record and the
// object's own copy of the printer's device mode, their fields as properties.
//
// A new object starts from the system's default printer (its dialog opens
// there); after a confirmed dialog the device-mode copy holds the choice and
// the next dialog opens on it. Every property that writes into the device mode
// sets the field's dmFields bit and hands the record a fresh copy of the
// device mode, so that the next dialog starts from it.
//
// PrinterName is the whole CUPS queue name: the device-mode name is not cut to
// the 32 characters of the Windows field.
//
// Tests answer the dialogs through PrintSetupDialog's queue.
class PrinterService;

class cPrintDlg
{
public:
    // The dialogs list the service's printers.
    explicit cPrintDlg(const PrinterService& printers);

    // True when the user confirmed; false when cancelled or when the dialog
    // could not open (ErrCodeDlg tells which). Nothing is shown to the user on failure.
    bool ShowSetup();
    bool ShowPrint();
    // The last dialog's extended error code, with its message in French.
    qint32 ErrCodeDlg(QString& message) const;

    QString PrinterName() const;
    void setPrinterName(const QString& name);
    qint32 PrintQuality() const { return m_dm.printQuality; }
    void setPrintQuality(qint32 value);
    qint16 PaperSize() const { return m_dm.paperSize; }
    void setPaperSize(qint16 value);
    qint16 PaperWidth() const { return m_dm.paperWidth; }
    void setPaperWidth(qint16 value);
    qint16 PaperLength() const { return m_dm.paperLength; }
    void setPaperLength(qint16 value);
    qint16 ColorMode() const { return m_dm.color; }
    void setColorMode(qint16 value);
    qint16 Orientation() const { return m_dm.orientation; }
    void setOrientation(qint16 value);
    qint16 PrintScale() const { return m_dm.scale; }
    void setPrintScale(qint16 value);
    // Paper-bin code (Windows DMBIN_* numbering; CUPS sources map onto it).
    qint16 DefaultSource() const { return m_dm.defaultSource; }
    void setDefaultSource(qint16 value);

    bool CopiesAndCollateByApp() const { return m_copiesAndCollateByApp; }
    void setCopiesAndCollateByApp(bool value);
    // Read: the record's copies when PD_COLLATE is set, otherwise the device mode's.
    qint16 Copies() const;
    void setCopies(qint16 value);
    bool Collate() const;
    void setCollate(bool value);

    QWidget* hwndOwner() const { return m_pd.hwndOwner; }
    void setHwndOwner(QWidget* owner) { m_pd.hwndOwner = owner; }
    bool NoWarning() const { return flag(mPrintDlg::PD_NOWARNING); }
    void setNoWarning(bool value) { setFlag(mPrintDlg::PD_NOWARNING, value); }
    qint32 hdc() const { return m_pd.hDC; }
    bool PrintToFile() const { return flag(mPrintDlg::PD_PRINTTOFILE); }
    void setPrintToFile(bool value) { setFlag(mPrintDlg::PD_PRINTTOFILE, value); }
    // 0 all pages, 1 page numbers, 2 selection.
    qint32 PrintRange() const;
    void setPrintRange(qint32 value);
    qint16 FromPage() const { return static_cast<qint16>(m_pd.nFromPage); }
    void setFromPage(qint16 value) { m_pd.nFromPage = static_cast<quint16>(value); }
    qint16 ToPage() const { return static_cast<qint16>(m_pd.nToPage); }
    void setToPage(qint16 value) { m_pd.nToPage = static_cast<quint16>(value); }
    qint16 MinPage() const { return static_cast<qint16>(m_pd.nMinPage); }
    void setMinPage(qint16 value) { m_pd.nMinPage = static_cast<quint16>(value); }
    qint16 MaxPage() const { return static_cast<qint16>(m_pd.nMaxPage); }
    void setMaxPage(qint16 value) { m_pd.nMaxPage = static_cast<quint16>(value); }
    bool DisablePages() const { return flag(mPrintDlg::PD_NOPAGENUMS); }
    void setDisablePages(bool value) { setFlag(mPrintDlg::PD_NOPAGENUMS, value); }
    bool DisableSelection() const { return flag(mPrintDlg::PD_NOSELECTION); }
    void setDisableSelection(bool value) { setFlag(mPrintDlg::PD_NOSELECTION, value); }
    bool DisablePrintToFile() const { return flag(mPrintDlg::PD_DISABLEPRINTTOFILE); }
    void setDisablePrintToFile(bool value) { setFlag(mPrintDlg::PD_DISABLEPRINTTOFILE, value); }

    // The records themselves, for the fields no property reaches.
    const mPrintDlg::PrintDlgRecord& record() const { return m_pd; }
    const mPrintDlg::DevModeRecord& devMode() const { return m_dm; }

private:
    bool show(bool setup);
    bool flag(quint32 f) const { return (m_pd.flags & f) != 0; }
    void setFlag(quint32 f, bool on);
    // Sets the field's bit and hands the record a fresh copy of the device mode.
    void devModeChanged(quint32 field);

    const PrinterService& m_printers;
    mPrintDlg::PrintDlgRecord m_pd;
    mPrintDlg::DevModeRecord m_dm;
    bool m_copiesAndCollateByApp = false;
};
