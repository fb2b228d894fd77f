#include "core/EnvelopeWindow.h"

#include "core/EnvelopeFormats.h"
#include "core/EnvelopeRenderer.h"
#include "platform/ITextSurface.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// One window, placed from the envelope's right and bottom edges.
struct Window
{
    int format;
    double width, height, fromRight, fromBottom;
};

// Indexes into the format table: DL, C5, C6, C65.
constexpr Window kWindows[] = {
    {0, 100, 45, 20, 15},
    {2, 100, 45, 20, 60},
    {3, 100, 45, 20, 15},
    {4, 100, 45, 20, 15},
};

// Small overflows are real ones: a tenth of a millimetre over is told as 0,1.
QString millimetres(double mm)
{
    const double tenths = std::ceil(mm * 10 - 1e-6) / 10;
    return QLocale(QLocale::French, QLocale::France).toString(tenths, 'f', std::fmod(tenths, 1.0) == 0 ? 0 : 1);
}

} // namespace

namespace EnvelopeWindow {

std::optional<QRectF> rect(int format)
{
    if (!EnvelopeFormats::isValid(format))
        return std::nullopt;
    const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
    for (const Window& w : kWindows)
        if (w.format == format)
            return QRectF(f.widthMm - w.fromRight - w.width, f.heightMm - w.fromBottom - w.height, w.width, w.height);
    return std::nullopt;
}

std::optional<QRectF> addressArea(int format)
{
    const auto window = rect(format);
    if (!window)
        return std::nullopt;
    return window->adjusted(MarginMm, MarginMm, -MarginMm, -MarginMm);
}

Overflow overflow(const TextBlock& recipient, int format)
{
    if (EnvelopeRenderer::isBlank(recipient.Text))
        return Overflow();
    return overflow(EnvelopeRenderer::blockSize(recipient), ITextSurface::lines(recipient.Text).size(), format);
}

Overflow overflow(const QSizeF& block, qsizetype lines, int format)
{
    const auto window = addressArea(format);
    if (!window)
        return Overflow();
    const auto count = std::max<qsizetype>(1, lines);
    const double lineHeight = block.height() / double(count);
    // A hair's breadth of rounding does not push a line out.
    const auto fitting = lineHeight > 0 ? qsizetype(std::floor(window->height() / lineHeight + 1e-6)) : count;
    Overflow o;
    o.widthMm = block.width() - window->width();
    o.lines = int(std::max<qsizetype>(0, count - fitting));
    return o;
}

QString overflowText(const Overflow& overflow)
{
    if (overflow.fits())
        return QString();
    QStringList parts;
    if (overflow.widthMm > 0)
        parts << QStringLiteral("de %1 mm à droite").arg(millimetres(overflow.widthMm));
    if (overflow.lines > 0)
        parts << (overflow.lines == 1 ? QStringLiteral("d'une ligne en bas")
                                      : QStringLiteral("de %1 lignes en bas").arg(overflow.lines));
    // The margins are named: a block a little narrower than the window does
    // not fit, and the user should see why.
    return QStringLiteral("L'adresse ne tient pas dans la fenêtre de l'enveloppe, à %1 mm de ses bords : elle en "
                          "dépasse %2.")
        .arg(millimetres(MarginMm), parts.join(QStringLiteral(" et ")));
}

} // namespace EnvelopeWindow
