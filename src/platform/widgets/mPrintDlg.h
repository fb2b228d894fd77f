#pragma once

#include "system/deviceCodes.h"

class PrinterService;

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <memory>

// The print dialog's records and the call that shows the dialog, after the
// Windows PRINTDLG, DEVMODE and DEVNAMES structures, so that the rules for
// filling and reading them stay the same on every platform. The dialog behind
// them is PrintSetupDialog, over the CUPS printers.
namespace mPrintDlg {

// PRINTDLG flags.
inline constexpr quint32 PD_ALLPAGES = 0x00000000;
inline constexpr quint32 PD_SELECTION = 0x00000001;
inline constexpr quint32 PD_PAGENUMS = 0x00000002;
inline constexpr quint32 PD_NOSELECTION = 0x00000004;
inline constexpr quint32 PD_NOPAGENUMS = 0x00000008;
inline constexpr quint32 PD_COLLATE = 0x00000010;
inline constexpr quint32 PD_PRINTTOFILE = 0x00000020;
inline constexpr quint32 PD_PRINTSETUP = 0x00000040;
inline constexpr quint32 PD_NOWARNING = 0x00000080;
inline constexpr quint32 PD_RETURNDC = 0x00000100;
inline constexpr quint32 PD_RETURNDEFAULT = 0x00000400;
inline constexpr quint32 PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
inline constexpr quint32 PD_DISABLEPRINTTOFILE = 0x00080000;
inline constexpr quint32 PD_HIDEPRINTTOFILE = 0x00100000;

// DEVMODE dmFields bits.
inline constexpr quint32 DM_ORIENTATION = 0x00000001;
inline constexpr quint32 DM_PAPERSIZE = 0x00000002;
inline constexpr quint32 DM_PAPERLENGTH = 0x00000004;
inline constexpr quint32 DM_PAPERWIDTH = 0x00000008;
inline constexpr quint32 DM_SCALE = 0x00000010;
inline constexpr quint32 DM_COPIES = 0x00000100;
inline constexpr quint32 DM_DEFAULTSOURCE = 0x00000200;
inline constexpr quint32 DM_PRINTQUALITY = 0x00000400;
inline constexpr quint32 DM_COLOR = 0x00000800;
inline constexpr quint32 DM_COLLATE = 0x00008000;

inline constexpr qint16 DMORIENT_PORTRAIT = deviceCodes::Portrait;
inline constexpr qint16 DMORIENT_LANDSCAPE = deviceCodes::Landscape;
inline constexpr qint16 DMPAPER_USER = deviceCodes::PaperUser;
inline constexpr qint16 DMBIN_AUTO = deviceCodes::BinAuto;

// Extended error codes (CommDlgExtendedError).
inline constexpr quint32 CDERR_STRUCTSIZE = 0x0001;
inline constexpr quint32 PDERR_RETDEFFAILURE = 0x1003;
inline constexpr quint32 PDERR_NODEVICES = 0x1007;
inline constexpr quint32 PDERR_NODEFAULTPRN = 0x1008;
inline constexpr quint32 PDERR_PRINTERNOTFOUND = 0x100B;

// DEVMODEA up to dmDisplayFrequency: a printer's settings.
struct DevModeRecord
{
    // dmDeviceName. Kept whole: CUPS queue names are often longer than the
    // 32 characters of the Windows field, and a cut name would match no printer.
    QString deviceName;
    quint32 fields = 0; // DM_* bits of the members that hold a value
    qint16 orientation = 0;
    qint16 paperSize = 0;
    qint16 paperLength = 0; // tenths of a millimetre
    qint16 paperWidth = 0;
    qint16 scale = 0;
    qint16 copies = 0;
    qint16 defaultSource = 0; // paper-bin code
    qint16 printQuality = 0;
    qint16 color = 0;
    qint16 duplex = 0;
    qint16 yResolution = 0;
    qint16 ttOption = 0;
    qint16 collate = 0;
    QString formName;
    quint16 logPixels = 0;
    quint32 bitsPerPel = 0;
    quint32 pelsWidth = 0;
    quint32 pelsHeight = 0;
    quint32 displayFlags = 0;
    quint32 displayFrequency = 0;

    bool operator==(const DevModeRecord&) const = default;
};

// DEVNAMES: driver, device and output port, and whether it is the default printer.
struct DevNamesRecord
{
    QString driver;
    QString device;
    QString output;
    quint16 defaultFlag = 0; // DN_DEFAULTPRN (1) for the system's default printer

    bool operator==(const DevNamesRecord&) const = default;
};

// A memory block handed between the caller and the dialog: the dialog reads
// it and hands back new ones; a caller renews it by making a new one.
template<typename T>
using Block = std::shared_ptr<const T>;

// PRINTDLGA. hInstance, the hooks and the templates are left out: this dialog
// has none of them.
struct PrintDlgRecord
{
    quint32 structSize = 66;
    QPointer<QWidget> hwndOwner;
    Block<DevModeRecord> hDevMode;
    Block<DevNamesRecord> hDevNames;
    // With PD_RETURNDC, a number standing for the chosen printer's device
    // context: nonzero, different for each dialog. Nothing draws on it here;
    // printing goes through the program's printer.
    qint32 hDC = 0;
    quint32 flags = 0;
    quint16 nFromPage = 0;
    quint16 nToPage = 0;
    quint16 nMinPage = 0;
    quint16 nMaxPage = 0;
    quint16 nCopies = 0;
};

// PrintDlgA. With PD_RETURNDEFAULT no dialog is shown: hDevMode and hDevNames
// (which must be empty) receive the default printer's settings. Otherwise the
// print dialog, or the print-setup dialog with PD_PRINTSETUP, opens on the
// printer hDevNames names (else hDevMode's, else the default printer), from
// hDevMode's settings when they are that printer's; on OK the record comes
// back with new blocks, the flags, pages and copies chosen. False when the
// user cancelled or the dialog could not open (see CommDlgExtendedError);
// the record is then unchanged.
// The printers listed, and what each offers, come from the printer service.
bool PrintDlg(PrintDlgRecord& record, const PrinterService& printers);

// The error of the last PrintDlg call: 0 after success or when the user cancelled.
quint32 CommDlgExtendedError();

} // namespace mPrintDlg
