#pragma once

#include "core/TextBlock.h"

#include <QString>

// Envolo.ini, the settings file in the program folder: every section and key
// the program keeps there, read and written in this one place. Values are
// handed over as the file holds them (texts); what a text means, and what to
// do with one that means nothing, is the caller's rule.
class EnvoloSettings
{
public:
    static const QString FileName; // "Envolo.ini"

    explicit EnvoloSettings(const QString& programFolder);
    QString path() const { return m_path; }

    // [Défaut]: the printer and its paper bin, written together the moment
    // the user chooses them.
    QString printer() const;
    QString paperBin() const;
    void setPrinterAndBin(const QString& printer, const QString& paperBin);

    // [Défaut]: the envelope format's index in the format list.
    QString envelope() const;
    void setEnvelope(int index);

    // [Destinataire] and [Expéditeur]: a block's alignment and font.
    struct BlockKeys
    {
        QString alignment;  // Alignement
        QString fontName;   // FontName
        QString fontSize;   // FontSize
        QString fontBold;   // FontBold
        QString fontItalic; // FontItalique
    };
    BlockKeys block(BlockRole role) const;
    // Every key of the block's section but its text, which is never kept here.
    void setBlock(BlockRole role, const TextBlock& block);

private:
    QString value(const QString& section, const QString& key) const;
    static QString sectionOf(BlockRole role);

    QString m_path;
};
