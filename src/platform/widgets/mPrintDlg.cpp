/*
 * Shows the print or print-setup dialog over the printers the PrinterService lists, and reads and
 * writes a PrintDlgRecord in the same way the Windows PrintDlg does. PrintDlg first checks the
 * record and settles which printer to open on. It then turns the record's flags and device mode
 * into the dialog's starting Settings, runs PrintSetupDialog, and builds new device-mode and
 * device-names blocks from the choice. Failures go through fail(), which stores a code in a
 * file-wide variable that CommDlgExtendedError reads back; PrintDlg clears that variable first, so
 * a cancel leaves it at 0. Device-context numbers come from one counter shared by every call.
 */
#include "platform/widgets/mPrintDlg.h"

#include "platform/widgets/PrintSetupDialog.h"
#include "platform/PrinterFacts.h"
#include "platform/PrinterService.h"
#include "system/printing.h"

namespace mPrintDlg {

namespace {

// Shared by every PrintDlg call; it holds only the latest failure code.
quint32 s_lastError = 0;

// Stores code for CommDlgExtendedError and returns false, so a caller can write return fail(code).
bool fail(quint32 code)
{
    s_lastError = code;
    return false;
}

// Counts up from 1 for the life of the program: the first call gives 1 and the second gives 2, so
// each hDC handed out differs and none is 0.
qint32 newDeviceContext()
{
    static qint32 last = 0;
    return ++last;
}

// Matches the name exactly. The pointer points into list, so it is only valid while that list
// lives.
const printing::PrinterEntry* findPrinter(const printing::PrinterList& list, const QString& name)
{
    for (const auto& entry : list.printers)
        if (entry.deviceName == name)
            return &entry;
    return nullptr;
}

// A printer's settings as the system hands them out before anyone changed them.
DevModeRecord defaultsOf(const PrinterFacts& facts)
{
    DevModeRecord dm;
    dm.deviceName = facts.entry.deviceName;
    dm.fields = DM_ORIENTATION | DM_SCALE | DM_COPIES | DM_DEFAULTSOURCE | DM_COLLATE;
    dm.orientation = DMORIENT_PORTRAIT;
    dm.scale = 100;
    dm.copies = 1;
    dm.collate = 0;
    dm.defaultSource = static_cast<qint16>(facts.defaultBin);
    // A negative defaultPaper means the printer names no default paper, and DM_PAPERSIZE stays
    // unset. Width and length are filled only for a user-defined size.
    if (facts.defaultPaper >= 0) {
        const PrinterFacts::Paper& paper = facts.papers[facts.defaultPaper];
        dm.fields |= DM_PAPERSIZE;
        dm.paperSize = paper.code;
        if (paper.code == DMPAPER_USER) {
            dm.fields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
            dm.paperWidth = paper.width;
            dm.paperLength = paper.length;
        }
    }
    return dm;
}

void setFlag(quint32& flags, quint32 flag, bool on)
{
    // For example, turning flag 0x10 off in flags 0x12 gives 0x02, and turning 0x01 on gives 0x13.
    flags = on ? flags | flag : flags & ~flag;
}

} // namespace

bool PrintDlg(PrintDlgRecord& record, const PrinterService& printers)
{
    s_lastError = 0;
    // 66 is the only size accepted, and it is also the default in PrintDlgRecord.
    if (record.structSize != 66)
        return fail(CDERR_STRUCTSIZE);
    const printing::PrinterList list = printers.installed();

    if (record.flags & PD_RETURNDEFAULT) {
        // The default mode only fills empty blocks: passing either block fails before the default
        // printer is looked up.
        if (record.hDevMode || record.hDevNames)
            return fail(PDERR_RETDEFFAILURE);
        const printing::PrinterEntry* def = findPrinter(list, list.defaultName);
        if (!def)
            return fail(PDERR_NODEFAULTPRN);
        record.hDevMode = std::make_shared<const DevModeRecord>(defaultsOf(printers.facts(*def)));
        record.hDevNames = std::make_shared<const DevNamesRecord>(DevNamesRecord{QString(), def->deviceName, def->port, 1});
        record.hDC = (record.flags & PD_RETURNDC) ? newDeviceContext() : 0;
        return true;
    }

    if (list.printers.isEmpty())
        return fail(PDERR_NODEVICES);
    // The order of priority is hDevNames' device, then hDevMode's name, then the system default.
    // An empty name in a block counts as absent.
    QString name = list.defaultName;
    if (record.hDevNames && !record.hDevNames->device.isEmpty())
        name = record.hDevNames->device;
    else if (record.hDevMode && !record.hDevMode->deviceName.isEmpty())
        name = record.hDevMode->deviceName;
    if (!findPrinter(list, name))
        return fail(PDERR_PRINTERNOTFOUND);

    // The caller's settings count only for the printer they were made for.
    const DevModeRecord* given = record.hDevMode && record.hDevMode->deviceName == name ? record.hDevMode.get() : nullptr;
    const bool copiesInDevMode = record.flags & PD_USEDEVMODECOPIESANDCOLLATE;
    PrintSetupDialog::Settings start;
    start.printer = name;
    if (given) {
        if (given->fields & DM_DEFAULTSOURCE)
            start.paperBin = given->defaultSource;
        if (given->fields & DM_PAPERSIZE) {
            start.paperSize = given->paperSize;
            start.paperWidth = given->paperWidth;
            start.paperLength = given->paperLength;
        }
        if (given->fields & DM_ORIENTATION)
            start.orientation = given->orientation;
    }
    // A copy count of 0 or below becomes 1, whichever source it comes from.
    if (copiesInDevMode) {
        start.copies = given && (given->fields & DM_COPIES) && given->copies > 0 ? given->copies : 1;
        start.collate = given && (given->fields & DM_COLLATE) && given->collate != 0;
    } else {
        start.copies = record.nCopies > 0 ? record.nCopies : 1;
        start.collate = record.flags & PD_COLLATE;
    }
    // When both PD_SELECTION and PD_PAGENUMS are set, the selection wins and the range is 2.
    start.range = (record.flags & PD_SELECTION) ? 2 : (record.flags & PD_PAGENUMS) ? 1 : 0;
    start.fromPage = record.nFromPage;
    start.toPage = record.nToPage;
    start.minPage = record.nMinPage;
    start.maxPage = record.nMaxPage;
    start.printToFile = record.flags & PD_PRINTTOFILE;
    start.pagesEnabled = !(record.flags & PD_NOPAGENUMS);
    start.selectionEnabled = !(record.flags & PD_NOSELECTION);
    start.printToFileEnabled = !(record.flags & PD_DISABLEPRINTTOFILE);
    start.printToFileShown = !(record.flags & PD_HIDEPRINTTOFILE);

    const auto kind = (record.flags & PD_PRINTSETUP) ? PrintSetupDialog::Kind::Setup : PrintSetupDialog::Kind::Print;
    PrintSetupDialog dialog(kind, printers, list.printers, start, record.hwndOwner);
    // Nothing in record has been changed before this point, so a cancel leaves it as given and the
    // error at 0.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const PrintSetupDialog::Settings chosen = dialog.settings();
    const PrinterFacts& facts = dialog.currentFacts();

    // The caller's block is kept as the base only when the user stayed on the printer it was made
    // for. On any other printer, that printer's defaults are the base.
    DevModeRecord dm = given && chosen.printer == name ? *given : defaultsOf(facts);
    dm.deviceName = chosen.printer;
    dm.defaultSource = static_cast<qint16>(chosen.paperBin);
    dm.fields |= DM_DEFAULTSOURCE;
    // A paperSize of 0 from the dialog leaves the base block's paper as it was.
    if (chosen.paperSize != 0) {
        dm.paperSize = chosen.paperSize;
        dm.fields |= DM_PAPERSIZE;
        if (chosen.paperSize == DMPAPER_USER) {
            dm.paperWidth = chosen.paperWidth;
            dm.paperLength = chosen.paperLength;
            dm.fields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        }
    }
    dm.orientation = chosen.orientation;
    dm.fields |= DM_ORIENTATION;

    // The setup dialog leaves copies, the page range and the print-to-file flag in record as the
    // caller gave them.
    if (kind == PrintSetupDialog::Kind::Print) {
        // Copies are made by the printer (the device mode says how many) or,
        // without PD_USEDEVMODECOPIESANDCOLLATE, by the caller (nCopies).
        if (copiesInDevMode) {
            dm.copies = static_cast<qint16>(chosen.copies);
            dm.collate = chosen.collate ? 1 : 0;
            record.nCopies = 1;
            setFlag(record.flags, PD_COLLATE, false);
        } else {
            dm.copies = 1;
            dm.collate = 0;
            record.nCopies = static_cast<quint16>(chosen.copies);
            setFlag(record.flags, PD_COLLATE, chosen.collate);
        }
        dm.fields |= DM_COPIES | DM_COLLATE;
        setFlag(record.flags, PD_PAGENUMS, chosen.range == 1);
        setFlag(record.flags, PD_SELECTION, chosen.range == 2);
        // The page numbers are written back only for a page range; otherwise nFromPage and nToPage
        // keep the caller's values.
        if (chosen.range == 1) {
            record.nFromPage = static_cast<quint16>(chosen.fromPage);
            record.nToPage = static_cast<quint16>(chosen.toPage);
        }
        setFlag(record.flags, PD_PRINTTOFILE, chosen.printToFile);
    }

    // New blocks replace the caller's, so anyone still holding the old ones sees them unchanged.
    record.hDevMode = std::make_shared<const DevModeRecord>(dm);
    record.hDevNames = std::make_shared<const DevNamesRecord>(
        DevNamesRecord{QString(), chosen.printer, facts.entry.port, quint16(chosen.printer == list.defaultName ? 1 : 0)});
    record.hDC = (record.flags & PD_RETURNDC) ? newDeviceContext() : 0;
    return true;
}

quint32 CommDlgExtendedError()
{
    return s_lastError;
}

} // namespace mPrintDlg
