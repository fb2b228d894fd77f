/*
 * Normalizes entry names and decides whether one can be saved, checking both what a reader counts
 * and what the file's field holds.
 */
#include "addressbook/EntryName.h"

#include "core/BlockLimits.h"

#include <QList>

namespace EntryName {

namespace {

// What the file's field holds at most, in code points.
constexpr int kFieldCodePoints = 100;

// The bidirectional formatting characters: the Arabic letter mark, the left-to-right and
// right-to-left marks, the embeddings and overrides, and the isolates.
bool directionMark(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Control characters such as tab and line feed, the line and paragraph separators, and the
// direction marks are all treated as hidden.
bool hidden(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph || directionMark(c);
}

} // namespace

QString stored(const QString& typed)
{
    return typed.normalized(QString::NormalizationForm_C);
}

int characters(const QString& text)
{
    return BlockLimits::length(text);
}

QString refusal(const QString& name, BlockRole role)
{
    // The name is trimmed first, so a name of only spaces or tabs gets the blank message rather
    // than the control-character one.
    if (name.trimmed().isEmpty())
        return role == BlockRole::Recipient ? QStringLiteral("Indiquez un nom pour cette adresse.")
                                            : QStringLiteral("Indiquez un nom pour ce tampon.");
    const QList<uint> codePoints = name.toUcs4();
    for (const uint c : codePoints)
        if (hidden(char32_t(c)))
            return QStringLiteral("Le nom ne peut pas contenir de caractère de contrôle (saut de ligne, tabulation…) "
                                  "ni de marque de sens d'écriture : retirez-le.");
    if (characters(name) > Longest)
        return QStringLiteral("Le nom ne doit pas dépasser %1 caractères.").arg(Longest);
    // The two limits differ. For example, 60 flags are 60 characters but 120 code points, so they
    // pass the character check and are refused here, with a message that explains why.
    if (codePoints.size() > kFieldCodePoints)
        return QStringLiteral("Le nom ne doit pas dépasser %1 caractères ; certains symboles (émojis composés, "
                              "drapeaux, lettres à plusieurs accents) en comptent plusieurs.")
            .arg(Longest);
    return QString();
}

} // namespace EntryName
