#include "core/EnvoloSettings.h"

#include "platform/CINIFile.h"

#include <QDir>

namespace {

const QString kDefaut = QStringLiteral("Défaut");

} // namespace

const QString EnvoloSettings::FileName = QStringLiteral("Envolo.ini");

EnvoloSettings::EnvoloSettings(const QString& programFolder) : m_path(QDir(programFolder).filePath(FileName)) {}

QString EnvoloSettings::value(const QString& section, const QString& key) const
{
    CINIFile ini;
    ini.setFile(m_path);
    ini.setSection(section);
    return ini.Value(key);
}

QString EnvoloSettings::sectionOf(BlockRole role)
{
    return role == BlockRole::Recipient ? QStringLiteral("Destinataire") : QStringLiteral("Expéditeur");
}

QString EnvoloSettings::printer() const
{
    return value(kDefaut, QStringLiteral("Imprimante"));
}

QString EnvoloSettings::paperBin() const
{
    return value(kDefaut, QStringLiteral("PaperBin"));
}

void EnvoloSettings::setPrinterAndBin(const QString& printer, const QString& paperBin)
{
    CINIFile ini;
    ini.setFile(m_path);
    ini.setSection(kDefaut);
    ini.setValue(QStringLiteral("Imprimante"), printer);
    ini.setValue(QStringLiteral("PaperBin"), paperBin);
}

QString EnvoloSettings::envelope() const
{
    return value(kDefaut, QStringLiteral("Enveloppe"));
}

void EnvoloSettings::setEnvelope(int index)
{
    CINIFile ini;
    ini.setFile(m_path);
    ini.setSection(kDefaut);
    ini.setValue(QStringLiteral("Enveloppe"), index);
}

EnvoloSettings::BlockKeys EnvoloSettings::block(BlockRole role) const
{
    CINIFile ini;
    ini.setFile(m_path);
    ini.setSection(sectionOf(role));
    return BlockKeys{ini.Value(QStringLiteral("Alignement")), ini.Value(QStringLiteral("FontName")),
                     ini.Value(QStringLiteral("FontSize")), ini.Value(QStringLiteral("FontBold")),
                     ini.Value(QStringLiteral("FontItalique"))};
}

void EnvoloSettings::setBlock(BlockRole role, const TextBlock& block)
{
    CINIFile ini;
    ini.setFile(m_path);
    ini.setSection(sectionOf(role));
    ini.setValue(QStringLiteral("Alignement"), static_cast<int>(block.Alignment));
    ini.setValue(QStringLiteral("FontName"), block.FontName);
    ini.setValue(QStringLiteral("FontSize"), block.FontSize);
    ini.setValue(QStringLiteral("FontBold"), block.FontBold);
    ini.setValue(QStringLiteral("FontItalique"), block.FontItalic);
}
