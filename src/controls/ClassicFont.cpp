#include "controls/ClassicFont.h"

#include <QString>
#include <QStringList>

namespace ClassicFont {

QFont sansSerif(double points, bool bold)
{
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                    QStringLiteral("Liberation Sans")});
        return true;
    }();
    Q_UNUSED(substituted);
    // Every attribute is set, so that a control inside a bold frame does not
    // inherit the frame's weight.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(false);
    return f;
}

} // namespace ClassicFont
