#pragma once

#include "core/RecipientPlacement.h"
#include "core/TextBlock.h"
#include "system/profile.h"

#include <QPointF>
#include <QString>
#include <QStringList>

class FileLocations;

// Envolo.ini, the settings file (FileLocations says where): every section and key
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
    explicit EnvoloSettings(const FileLocations& locations);
    QString path() const { return m_path; }

    // [Défaut]: the printer and its paper bin, written together the moment
    // the user chooses them.
    QString printer() const;
    QString paperBin() const;
    Error setPrinterAndBin(const QString& printer, const QString& paperBin);

    // [Défaut]: the envelope format's index in the format list.
    QString envelope() const;

    // [Défaut] LargeurPerso and HauteurPerso: the envelope of the user's own
    // size (CustomEnvelope), whole millimetres, written together the moment
    // the user gives them.
    struct CustomEnvelopeKeys
    {
        QString width;
        QString height;
    };
    CustomEnvelopeKeys customEnvelope() const;
    Error setCustomEnvelope(int widthMm, int heightMm);

    // [Défaut] DossierPDF: the folder the last envelope saved as a PDF went
    // to; empty when none was saved yet. Kept as an escaped text
    // (SettingsText::escapeText), so any folder name round-trips.
    QString pdfFolder() const;
    Error setPdfFolder(const QString& folder);

    // [Défaut] MotDePasse: the password of the address file (Envolo.dat).
    // The postal-code file always opens with its own built-in password. The
    // program only reads this one; absent or empty, the address file's
    // built-in password applies. It is a secret: never show it, log it or
    // write it.
    QString databasePassword() const;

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
    // [Expéditeur] Texte: the sender stamp's text, lines separated by CR LF;
    // empty when the key is absent. The file holds it on one line, escaped
    // (SettingsText::escapeText); this is the text as the user typed it.
    QString senderText() const;

    // What the program keeps at quit, written together: the format, every key
    // of both blocks' sections, and the sender stamp's text. The recipient's
    // text is never kept.
    Error saveFormatAndBlocks(int envelope, const TextBlock& recipient, const TextBlock& sender);

    // [Aperçu] Width and Height: the preview window's outer size in twips,
    // written when it closes; empty when never written.
    QString previewWidth() const;
    QString previewHeight() const;
    Error setPreviewSize(int widthTwips, int heightTwips);

    // [Série] Colonnes and Titres: the CSV columns last chosen for each
    // address line (CsvMapping's text) and the titles of the file they were
    // chosen for, so that they are offered again for a file like it. Both
    // kept as escaped texts.
    struct SeriesColumns
    {
        QString columns;
        QStringList titles;
    };
    SeriesColumns seriesColumns() const;
    Error setSeriesColumns(const SeriesColumns& columns);

    // [Destinataire] Position (0 automatic, 1 window, 2 free), PositionX and
    // PositionY (the free corner, millimetres with a decimal point), written
    // together the moment the user chooses them. Read as a placement: an
    // unknown mode, or a free corner that is not two numbers from 0 to
    // MaxFreeMm, is the automatic placement.
    static constexpr double MaxFreeMm = 400;
    RecipientPlacement recipientPlacement() const;
    Error setRecipientPlacement(const RecipientPlacement& placement);

    // [Calage]: how far the pages of one printer and bin are moved so that
    // they land where they should, in millimetres (x to the right, y down on
    // the page as drawn), one key per printer and bin. The key is the
    // printer's name in UTF-8, percent-encoded but for ASCII letters, digits
    // and - . _ ~ (so no name can break the file; letter case does not count,
    // as in the print server's names), then '@' and the bin's code; the value
    // is "x y" with decimal points (commas are read too). A missing value,
    // or one that is not two numbers within MaxShiftMm, is no shift.
    static constexpr double MaxShiftMm = 20;
    QPointF printerShift(const QString& printer, int paperBin) const;
    // A shift of (0, 0) removes the key.
    Error setPrinterShift(const QString& printer, int paperBin, const QPointF& shiftMm);
    static QString shiftKey(const QString& printer, int paperBin);

    // [Étiquettes]: the label sheet a series last printed on (Modèle, the
    // model's reference, empty for envelopes), whether each label carries
    // the sender stamp (Tampon, a boolean), and the user's own sheet
    // ("Personnalisée"): Colonnes, Lignes, Largeur, Hauteur, MargeHaut,
    // MargeGauche, PasHorizontal and PasVertical, millimetres with a decimal
    // point. Texts as the file holds them; LabelModels reads them.
    struct LabelKeys
    {
        QString model;
        QString stamp;
        QString columns;
        QString rows;
        QString width;
        QString height;
        QString top;
        QString left;
        QString pitchX;
        QString pitchY;
        bool operator==(const LabelKeys&) const = default;
    };
    LabelKeys labelSheet() const;
    // Every key of the section, written together.
    Error setLabelSheet(const LabelKeys& keys);

    // What to tell the user when a write failed, in French, naming the file
    // and the reason.
    QString notSavedMessage(Error error) const;
    QString printerNotSavedMessage(Error error) const;
    QString pdfFolderNotSavedMessage(Error error) const;
    QString previewSizeNotSavedMessage(Error error) const;
    QString seriesColumnsNotSavedMessage(Error error) const;
    QString placementNotSavedMessage(Error error) const;
    QString shiftNotSavedMessage(Error error) const;
    QString labelsNotSavedMessage(Error error) const;

private:
    QString value(const QString& section, const QString& key) const;
    static QString sectionOf(BlockRole role);

    QString m_path;
};
