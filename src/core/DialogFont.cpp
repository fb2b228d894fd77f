#include "core/DialogFont.h"

#include <QStringList>

namespace DialogFont {

QFont plain()
{
    // The static lambda runs the registration on the first call only; later calls reuse the stored
    // result.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                    QStringLiteral("Liberation Sans")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(false);
    f.setItalic(false);
    return f;
}

QFont sized(double points, bool bold)
{
    QFont f = plain();
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace DialogFont
