/*
 * Describes label sheets on A4 as grids in millimetres and supplies the built-in models, the
 * user's own model read from the settings, and lookup by name. labelRect turns a label's index
 * into its place. isSheet checks the counts, sizes, overlap and paper edges, with small slacks for
 * rounding. custom turns unreadable counts into 0 and unreadable lengths into -1, so isSheet
 * rejects them. customFault runs through the same checks in order to name the first key at fault.
 * all appends the custom entry to the built-in ones, and find matches case-folded names against
 * that list.
 */
#include "core/LabelModel.h"

#include "core/EnvoloSettings.h"
#include "core/SettingsText.h"

#include <QLocale>

namespace {

// A label may reach this far past the paper's edge (a maker's rounding).
constexpr double kPaperSlackMm = 0.5;
// Neighbours may touch (sheets without margins): a rounding's overlap is not one.
constexpr double kOverlapSlackMm = 0.05;

// Takes the maker before the reference, as the table rows read, and stores them in the struct's
// own field order, reference first.
LabelModel model(const char* maker, const char* reference, int columns, int rows, double width, double height,
                 double top, double left, double pitchX, double pitchY)
{
    return LabelModel{QString::fromUtf8(reference), QString::fromUtf8(maker), columns, rows, width, height,
                      top, left, pitchX, pitchY};
}

// The French locale gives a decimal comma, and 'g' with 4 keeps up to four significant digits:
// 63.5 gives "63,5" and 66.04 gives "66,04".
QString decimal(double mm)
{
    return QLocale(QLocale::French).toString(mm, 'g', 4);
}

// simplified() trims the ends and collapses inner runs of spaces. Case folding turns É into é
// before the replacement, so both accented forms match their plain spelling.
QString folded(QString text)
{
    text = text.simplified().toCaseFolded();
    text.replace(QChar(0xe9), QLatin1Char('e')); // "Personnalisée" typed without its accent
    return text;
}

} // namespace

const QString LabelModel::CustomName = QStringLiteral("Personnalisée");

// With no columns, the empty rectangle avoids a division by zero. Example for L7160, index 4:
// column 1, row 1, so x = 7.25 + 66.04 = 73.29 and y = 15.15 + 38.1 = 53.25. The index is not
// checked against count().
QRectF LabelModel::labelRect(int index) const
{
    if (columns <= 0)
        return QRectF();
    const int column = index % columns;
    const int row = index / columns;
    return QRectF(leftMm + column * pitchXMm, topMm + row * pitchYMm, widthMm, heightMm);
}

QString LabelModel::listText() const
{
    // The user's own model has no maker, so only its reference is shown.
    const QString name = maker.isEmpty() ? reference : maker + QLatin1Char(' ') + reference;
    return QStringLiteral("%1 : %2 étiquettes %3 x %4 mm (%5 x %6)")
        .arg(name)
        .arg(count())
        .arg(decimal(widthMm), decimal(heightMm))
        .arg(columns)
        .arg(rows);
}

// Pitches are required to be at least the label size (less the slack), so the last label lies
// furthest right and down, and checking it covers the whole grid. Example for L7160: right edge
// 7.25 + 2 × 66.04 + 63.5 = 202.83 ≤ 210.5, and bottom edge 15.15 + 6 × 38.1 + 38.1 = 281.85 ≤
// 297.5.
bool LabelModel::isSheet() const
{
    if (columns < 1 || rows < 1 || columns > 20 || rows > 40 || widthMm < 10 || heightMm < 10)
        return false;
    if (topMm < 0 || leftMm < 0)
        return false;
    if ((columns > 1 && pitchXMm < widthMm - kOverlapSlackMm) || (rows > 1 && pitchYMm < heightMm - kOverlapSlackMm))
        return false;
    const QRectF last = labelRect(count() - 1);
    return last.right() <= PaperWidthMm + kPaperSlackMm && last.bottom() <= PaperHeightMm + kPaperSlackMm;
}

namespace LabelModels {

// Built once, on the first call, and returned by reference for the program's lifetime.
const QList<LabelModel>& standard()
{
    // Each row: the maker's published dimensions of the sheet (label size,
    // top and left margins, pitch across and down), in millimetres.
    static const QList<LabelModel> models = {
        // Avery L7160 template: 63.5 x 38.1, 3 x 7, margins 15.15 / 7.25, pitch 66.04 x 38.1
        model("Avery", "L7160", 3, 7, 63.5, 38.1, 15.15, 7.25, 66.04, 38.1),
        // Avery L7159 template: 63.5 x 33.9, 3 x 8, margins 12.9 / 7.25, pitch 66.04 x 33.9
        model("Avery", "L7159", 3, 8, 63.5, 33.9, 12.9, 7.25, 66.04, 33.9),
        // Avery L7163 template: 99.1 x 38.1, 2 x 7, margins 15.15 / 4.65, pitch 101.6 x 38.1
        model("Avery", "L7163", 2, 7, 99.1, 38.1, 15.15, 4.65, 101.6, 38.1),
        // Avery L7162 template: 99.1 x 33.9, 2 x 8, margins 12.9 / 4.65, pitch 101.6 x 33.9
        model("Avery", "L7162", 2, 8, 99.1, 33.9, 12.9, 4.65, 101.6, 33.9),
        // Avery L7165 template: 99.1 x 67.7, 2 x 4, margins 13.1 / 4.65, pitch 101.6 x 67.7
        model("Avery", "L7165", 2, 4, 99.1, 67.7, 13.1, 4.65, 101.6, 67.7),
        // Avery L7173 template: 99.1 x 57, 2 x 5, margins 6 / 4.65, pitch 101.6 x 57
        model("Avery", "L7173", 2, 5, 99.1, 57, 6, 4.65, 101.6, 57),
        // Avery Zweckform 3474: 70 x 37, 3 x 8, no side margins, 0.5 top
        model("Avery Zweckform", "3474", 3, 8, 70, 37, 0.5, 0, 70, 37),
        // Avery Zweckform 3652: 70 x 42.3, 3 x 7, no side margins, 0.45 top
        model("Avery Zweckform", "3652", 3, 7, 70, 42.3, 0.45, 0, 70, 42.3),
        // Avery Zweckform 3424: 105 x 48, 2 x 6, no side margins, 4.5 top
        model("Avery Zweckform", "3424", 2, 6, 105, 48, 4.5, 0, 105, 48),
        // Avery Zweckform 3421: 70 x 25.4, 3 x 11, no side margins, 8.8 top
        model("Avery Zweckform", "3421", 3, 11, 70, 25.4, 8.8, 0, 70, 25.4),
    };
    return models;
}

std::optional<LabelModel> custom(const EnvoloSettings& settings)
{
    const EnvoloSettings::LabelKeys keys = settings.labelSheet();
    const auto count = [](const QString& text) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    const auto mm = [](const QString& text) { return SettingsText::toMillimetres(text).value_or(-1); };
    // Unreadable values fall outside isSheet's ranges (0 labels, -1 mm). A pitch is unused when
    // there is only one column or row, so a bad pitch there still passes.
    LabelModel m{LabelModel::CustomName, QString(), count(keys.columns), count(keys.rows), mm(keys.width),
                 mm(keys.height), mm(keys.top), mm(keys.left), mm(keys.pitchX), mm(keys.pitchY)};
    if (!m.isSheet())
        return std::nullopt;
    return m;
}

// Checks in the same order as isSheet, so the message names the first key that makes custom()
// fail. Anything that passes every range but is still rejected can only be an overlap or a label
// past the paper's edge.
QString customFault(const EnvoloSettings& settings)
{
    const EnvoloSettings::LabelKeys keys = settings.labelSheet();
    if (keys.columns.isEmpty() && keys.rows.isEmpty() && keys.width.isEmpty() && keys.height.isEmpty())
        return QStringLiteral("aucune planche personnalisée n'est réglée : choisissez « Personnalisée » dans la "
                              "fenêtre d'impression en série d'Envolo");
    const auto said = [](const char* key, const QString& value, const QString& why) {
        return QStringLiteral("%1=%2 : %3").arg(QString::fromUtf8(key), value.trimmed(), why);
    };
    const auto count = [](const QString& text, int most) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok && n >= 1 && n <= most;
    };
    if (!count(keys.columns, 20))
        return said("Colonnes", keys.columns, QStringLiteral("un nombre entier de 1 à 20"));
    if (!count(keys.rows, 40))
        return said("Lignes", keys.rows, QStringLiteral("un nombre entier de 1 à 40"));
    const struct
    {
        const char* key;
        const QString& value;
        double least;
        const char* why;
    } lengths[] = {{"Largeur", keys.width, 10, "une largeur d'au moins 10 mm"},
                   {"Hauteur", keys.height, 10, "une hauteur d'au moins 10 mm"},
                   {"MargeHaut", keys.top, 0, "une marge de 0 mm ou plus"},
                   {"MargeGauche", keys.left, 0, "une marge de 0 mm ou plus"},
                   {"PasHorizontal", keys.pitchX, 0, "un pas de 0 mm ou plus"},
                   {"PasVertical", keys.pitchY, 0, "un pas de 0 mm ou plus"}};
    // Unreadable text counts as -1 mm, so it fails every entry, even those whose least value is 0.
    for (const auto& l : lengths)
        if (SettingsText::toMillimetres(l.value).value_or(-1) < l.least)
            return said(l.key, l.value, QString::fromUtf8(l.why));
    // Ranges alone do not prove a sheet; the full check decides whether any fault is left to
    // report.
    if (custom(settings))
        return QString();
    const auto mm = [](const QString& text) { return SettingsText::toMillimetres(text).value_or(0); };
    // Example: Colonnes=3, Largeur=63.5, PasHorizontal=60; 60 < 63.45, so the labels overlap
    // across.
    if (keys.columns.trimmed().toInt() > 1 && mm(keys.pitchX) < mm(keys.width) - kOverlapSlackMm)
        return said("PasHorizontal", keys.pitchX, QStringLiteral("moins que la largeur : les étiquettes se chevauchent"));
    if (keys.rows.trimmed().toInt() > 1 && mm(keys.pitchY) < mm(keys.height) - kOverlapSlackMm)
        return said("PasVertical", keys.pitchY, QStringLiteral("moins que la hauteur : les étiquettes se chevauchent"));
    // Neither overlap applies, so the last label must pass the paper's edge.
    return QStringLiteral("ces dimensions dépassent de la feuille A4 (210 x 297 mm)");
}

QList<LabelModel> all(const EnvoloSettings& settings)
{
    QList<LabelModel> models = standard();
    // The custom entry is always present, so the list always has one more entry than standard().
    // When the settings hold no sheet, it borrows the first model's dimensions; the name and maker
    // are reset because that model has a maker.
    LabelModel own = custom(settings).value_or(standard().first());
    own.reference = LabelModel::CustomName;
    own.maker.clear();
    models << own;
    return models;
}

// A blank or whitespace-only name matches nothing. The first model in list order that matches
// wins; the custom entry, having no maker, matches only by its reference.
std::optional<LabelModel> find(const QString& name, const EnvoloSettings& settings)
{
    const QString wanted = folded(name);
    if (wanted.isEmpty())
        return std::nullopt;
    for (const LabelModel& m : all(settings)) {
        if (folded(m.reference) == wanted || (!m.maker.isEmpty() && folded(m.maker + QLatin1Char(' ') + m.reference) == wanted))
            return m;
    }
    return std::nullopt;
}

} // namespace LabelModels
