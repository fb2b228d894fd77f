#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class EnvoloSettings;

// A sheet of address labels on A4 paper (upright): how many labels across
// and down, their size, where the first lies and how far apart the next
// ones start. Millimetres, from the paper's top-left corner.
struct LabelModel
{
    QString reference; // the maker's reference ("L7160"), or "Personnalisée"
    QString maker;     // empty for the user's own
    int columns = 0;
    int rows = 0;
    double widthMm = 0;
    double heightMm = 0;
    double topMm = 0;
    double leftMm = 0;
    double pitchXMm = 0; // from one label's left edge to the next one's
    double pitchYMm = 0; // from one label's top edge to the next one's

    static const QString CustomName; // "Personnalisée"
    static constexpr double PaperWidthMm = 210;
    static constexpr double PaperHeightMm = 297;

    int count() const { return columns * rows; }
    bool isCustom() const { return reference == CustomName; }
    // Label index (0-based, across then down) to its place on the sheet.
    QRectF labelRect(int index) const;
    // What the model list shows: "Avery L7160 : 21 étiquettes 63,5 x 38,1 mm (3 x 7)".
    QString listText() const;
    // Whether the labels are a sheet: at least one, none overlapping, all
    // on the A4 paper. A model read from a file is used only when it is.
    bool isSheet() const;

    bool operator==(const LabelModel&) const = default;
};

namespace LabelModels {

// The sheets sold most in France, then the user's own ("Personnalisée"),
// which is the one read from the settings, or the first model's
// dimensions when the settings hold none that makes a sheet.
QList<LabelModel> all(const EnvoloSettings& settings);
// The makers' sheets only.
const QList<LabelModel>& standard();

// The user's own sheet as the settings keep it; nullopt when they hold
// none, or one that is not a sheet.
std::optional<LabelModel> custom(const EnvoloSettings& settings);

// Why the settings' own sheet is none, in French, naming the key of
// [Étiquettes] and its value ("Largeur=-5 : une largeur d'au moins 10 mm");
// empty when it is a sheet.
QString customFault(const EnvoloSettings& settings);

// A model named by its reference, with or without its maker ("L7160",
// "avery l7160", "3474"), or "Personnalisée" ("personnalisee" too),
// ignoring case; nullopt when none is.
std::optional<LabelModel> find(const QString& name, const EnvoloSettings& settings);

} // namespace LabelModels
