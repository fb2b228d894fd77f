/*
 * Reads and writes Envolo.ini's sections Défaut, Destinataire and Expéditeur directly into and out
 * of the main window's controls. restorePrinter and restoreFormatAndBlocks each open the file and
 * switch section before reading that section's keys. Each returns false at the first value it
 * cannot use, and controls set before that point stay set. save writes the format and both blocks,
 * but not the printer or the bin. The helpers restoreFont, selectAlignment and saveBlock work on
 * whichever section is current, so the caller must select it first.
 */
#include "MainSettings.h"

#include "EnvelopeSketch.h"
#include "PaperBins.h"
#include "PrinterChoice.h"
#include "SettingsText.h"
#include "cTextBox.h"
#include "frmMainUi.h"
#include "platform/CINIFile.h"
#include "platform/IPrinter.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>

namespace {

const QString kDefaut = QStringLiteral("Défaut");
const QString kDestinataire = QStringLiteral("Destinataire");
const QString kExpediteur = QStringLiteral("Expéditeur");

// Takes FontName, FontSize, FontBold and FontItalique, each only when it is
// not empty; stops at the first value that is not what its key holds.
bool restoreFont(const CINIFile& ini, cTextBox* box)
{
    // One QFont is built up across the keys and set on the box after each key, so a value rejected
    // later leaves the earlier ones applied.
    QFont font = box->font();
    const QString name = ini.Value(QStringLiteral("FontName"));
    if (!name.isEmpty()) {
        font.setFamily(name);
        box->setFont(font);
    }
    const QString size = ini.Value(QStringLiteral("FontSize"));
    if (!size.isEmpty()) {
        const auto points = SettingsText::toSingle(size);
        // Text that is not a number, or a size of zero or less, fails the whole restore.
        if (!points || *points <= 0.0f)
            return false;
        font.setPointSizeF(*points);
        box->setFont(font);
    }
    // Bold and italic are read the same way, through a pointer to the QFont setter for each key.
    const struct
    {
        const char* key;
        void (QFont::*set)(bool);
    } flags[] = {{"FontBold", &QFont::setBold}, {"FontItalique", &QFont::setItalic}};
    for (const auto& flag : flags) {
        const QString text = ini.Value(QString::fromLatin1(flag.key));
        if (text.isEmpty())
            continue;
        const auto value = SettingsText::toBoolean(text);
        if (!value)
            return false;
        (font.*flag.set)(*value);
        box->setFont(font);
    }
    return true;
}

bool selectAlignment(const std::array<QRadioButton*, 3>& options, cTextBox* box, const QString& text)
{
    // Any result outside 0..2 is rejected. For example, "2" checks the third option and sets
    // alignment 2.
    const int i = SettingsText::leadingNumber(text);
    if (i < 0 || i > 2)
        return false;
    options[i]->setChecked(true);
    box->setAlignment(static_cast<std::int16_t>(i));
    return true;
}

void saveBlock(CINIFile& ini, const cTextBox* box)
{
    const QFont font = box->font();
    // Written as the box's alignment code, the form that selectAlignment reads back.
    ini.setValue(QStringLiteral("Alignement"), static_cast<int>(box->alignment()));
    ini.setValue(QStringLiteral("FontName"), font.family());
    // Written as a float, the form that toSingle parses back.
    ini.setValue(QStringLiteral("FontSize"), static_cast<float>(font.pointSizeF()));
    ini.setValue(QStringLiteral("FontBold"), font.bold());
    ini.setValue(QStringLiteral("FontItalique"), font.italic());
}

} // namespace

namespace MainSettings {

QString settingsPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Envolo.ini"));
}

bool restorePrinter(frmMainUi& ui, IPrinter& printer, const QString& iniPath)
{
    CINIFile ini;
    ini.setFile(iniPath);
    ini.setSection(kDefaut);
    // The remembered name is shown before it is known whether that printer still exists; the else
    // branch replaces it with the current device's name.
    const QString remembered = ini.Value(QStringLiteral("Imprimante"));
    ui.lblImprimante->setText(remembered);

    bool found = false;
    if (!remembered.isEmpty()) {
        // Only an exact name match among the listed printers is chosen, and found is true only if
        // setCurrent succeeds.
        for (const auto& entry : printer.printers())
            if (entry.deviceName == remembered) {
                found = printer.setCurrent(entry.deviceName);
                break;
            }
    }

    if (found) {
        // The remembered bin is only shown; the printer's own setting stays.
        QString tag = ini.Value(QStringLiteral("PaperBin"));
        // When no bin is saved, the tag becomes PaperBins::Auto.
        if (tag.isEmpty())
            tag = QString::number(PaperBins::Auto);
        // The tag is set before it is parsed, so text that cannot be parsed stays in the tag when
        // the restore fails.
        ui.lblPaperBin->setProperty("tag", tag);
        const auto code = SettingsText::toInteger(tag);
        if (!code)
            return false;
        ui.lblPaperBin->setText(PaperBins::PaperBinName(*code));
    } else {
        // Falls back to the printer's current device and its own bin. Without a current printer,
        // or a bin that can be read, the restore fails with the saved name still shown.
        if (!printer.hasCurrent())
            return false;
        ui.lblImprimante->setText(printer.deviceName());
        int code = 0;
        if (!printer.paperBin(code))
            return false;
        ui.lblPaperBin->setProperty("tag", QString::number(code));
        ui.lblPaperBin->setText(PaperBins::PaperBinName(static_cast<std::int16_t>(code)));
    }

    // The pictures and the instructions are shown only once a printer has been settled on.
    PrinterChoice::ShowFeedPictures(ui, printer);
    for (int i = 0; i < 3; ++i)
        ui.lblInfo[i]->show();
    return true;
}

bool restoreFormatAndBlocks(frmMainUi& ui, const QString& iniPath)
{
    CINIFile ini;
    ini.setFile(iniPath);
    ini.setSection(kDefaut);
    const int format = SettingsText::leadingNumber(ini.Value(QStringLiteral("Enveloppe")));
    // -1, meaning no format, is accepted. With 12 entries, for example, -1 and 0..11 pass and 12
    // fails.
    if (format < -1 || format >= ui.cboFormat->count())
        return false;
    ui.cboFormat->setCurrentIndex(format);
    ui.picEnv->showFormat(format);

    ini.setSection(kDestinataire);
    // Unlike the sender's alignment, the recipient's is checked even when its key is empty.
    if (!selectAlignment(ui.optAlignement, ui.txtDestinataire, ini.Value(QStringLiteral("Alignement"))))
        return false;
    if (!restoreFont(ini, ui.txtDestinataire))
        return false;

    ini.setSection(kExpediteur);
    const QString senderAlignment = ini.Value(QStringLiteral("Alignement"));
    if (!senderAlignment.isEmpty() && !selectAlignment(ui.optAlignementExpediteur, ui.txtExpediteur, senderAlignment))
        return false;
    return restoreFont(ini, ui.txtExpediteur);
}

void save(const frmMainUi& ui, const QString& iniPath)
{
    CINIFile ini;
    ini.setFile(iniPath);
    ini.setSection(kDefaut);
    // currentIndex is -1 when nothing is selected, a value that restoreFormatAndBlocks accepts
    // back.
    ini.setValue(QStringLiteral("Enveloppe"), ui.cboFormat->currentIndex());
    ini.setSection(kDestinataire);
    saveBlock(ini, ui.txtDestinataire);
    ini.setSection(kExpediteur);
    saveBlock(ini, ui.txtExpediteur);
}

} // namespace MainSettings
