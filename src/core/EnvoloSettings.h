#pragma once

#include "core/TextBlock.h"
#include "system/profile.h"

#include <QString>

// Envolo.ini, the settings file in the program folder: every section and key
// the program keeps there, read and written in this one place. Values are
// handed over as the file holds them (texts); what a text means, and what to
// do with one that means nothing, is the caller's rule.
//
// Each write is one replacement of the file holding all of its keys or none,
// and says why it failed (None when it worked).
class EnvoloSettings
{
public:
    static const QString FileName; // "Envolo.ini"
    using Error = profile::Error;

    // Also clears away what writes killed half-way left beside the file.
    explicit EnvoloSettings(const QString& programFolder);
    QString path() const { return m_path; }

    // [Défaut]: the printer and its paper bin, written together the moment
    // the user chooses them.
    QString printer() const;
    QString paperBin() const;
    Error setPrinterAndBin(const QString& printer, const QString& paperBin);

    // [Défaut]: the envelope format's index in the format list.
    QString envelope() const;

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

    // What the program keeps at quit, written together: the format, and every
    // key of both blocks' sections but their texts, which are never kept here.
    Error saveFormatAndBlocks(int envelope, const TextBlock& recipient, const TextBlock& sender);

    // What to tell the user when a write failed, in French, naming the file
    // and the reason.
    QString notSavedMessage(Error error) const;
    QString printerNotSavedMessage(Error error) const;

private:
    QString value(const QString& section, const QString& key) const;
    static QString sectionOf(BlockRole role);

    QString m_path;
};
