#include "core/CalibrationPage.h"

#include "core/EnvelopeFormats.h"
#include "core/mEnvelopeLayout.h"
#include "platform/IPageSurface.h"
#include "platform/PageSurface.h"

#include <QLineF>
#include <QLocale>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kRulerPen = 0.1;
constexpr double kCrossPen = 0.35;
constexpr double kCrossArm = 6;
// A cross's bar stops this far from a number; a number this close to a
// cross's centre is not printed, so each arm shows at least that much.
constexpr double kBarClearance = 0.3;
constexpr double kCentreClearance = 1;
constexpr double kLabelGap = 0.4;
constexpr float kLabelPoints = 6;
constexpr float kTextPoints = 7;

QString millimetres(double mm)
{
    const QLocale french(QLocale::French, QLocale::France);
    return french.toString(mm, 'f', std::fmod(mm, 1.0) == 0 ? 0 : 1);
}

void setFont(IPageSurface& surface, float points)
{
    surface.setFontName(QStringLiteral("Arial"));
    surface.setFontSize(points);
    surface.setFontBold(false);
    surface.setFontItalic(false);
}

void printAt(IPageSurface& surface, double x, double y, const QString& text)
{
    surface.setCurrentX(x);
    surface.setCurrentY(y);
    surface.printLine(text);
}

double tickLength(int mm)
{
    return mm % 10 == 0 ? 4 : mm % 5 == 0 ? 3 : 1.5;
}

QString label(int mm)
{
    return mm > 0 ? QStringLiteral("+%1").arg(mm) : QString::number(mm);
}

// A ruler's number and the box it is printed in.
struct Number
{
    QRectF box;
    QString text;
};

// Two rulers crossing at `at`, clipped to the envelope: across, ticks below
// and numbers above; down, ticks to the right and numbers to the left. So
// the numbers of one never meet those of the other. The numbers are returned
// to be printed once the crosses are known.
QList<Number> rulers(IPageSurface& surface, const QPointF& at, const QRectF& envelope)
{
    const int reach = CalibrationPage::RulerReach;
    const auto inside = [](double v, double from, double to) { return v >= from - 1e-6 && v <= to + 1e-6; };
    surface.drawLine(QLineF(std::max(envelope.left(), at.x() - reach), at.y(),
                            std::min(envelope.right(), at.x() + reach), at.y()),
                     kRulerPen);
    surface.drawLine(QLineF(at.x(), std::max(envelope.top(), at.y() - reach), at.x(),
                            std::min(envelope.bottom(), at.y() + reach)),
                     kRulerPen);
    double lineHeight = 0;
    surface.textHeight(QStringLiteral("0"), lineHeight);
    QList<Number> numbers;
    for (int mm = -reach; mm <= reach; ++mm) {
        const double x = at.x() + mm, y = at.y() + mm;
        const bool numbered = mm % 5 == 0 && mm != 0;
        double width = 0;
        if (numbered)
            surface.textWidth(label(mm), width);
        if (inside(x, envelope.left(), envelope.right())) {
            surface.drawLine(QLineF(x, at.y(), x, at.y() + tickLength(mm)), kRulerPen);
            if (numbered)
                numbers.append({QRectF(x - width / 2, at.y() - kLabelGap - lineHeight, width, lineHeight), label(mm)});
        }
        if (inside(y, envelope.top(), envelope.bottom())) {
            surface.drawLine(QLineF(at.x(), y, at.x() + tickLength(mm), y), kRulerPen);
            if (numbered)
                numbers.append({QRectF(at.x() - kLabelGap - width, y - lineHeight / 2, width, lineHeight), label(mm)});
        }
    }
    return numbers;
}

// The stretches of [from, to] left once each gap is taken out.
QList<std::pair<double, double>> without(double from, double to, QList<std::pair<double, double>> gaps)
{
    std::sort(gaps.begin(), gaps.end());
    QList<std::pair<double, double>> kept;
    double at = from;
    for (const auto& [gapFrom, gapTo] : gaps) {
        if (gapFrom > at)
            kept.append({at, std::min(gapFrom, to)});
        at = std::max(at, gapTo);
        if (at >= to)
            break;
    }
    if (at < to)
        kept.append({at, to});
    return kept;
}

// A cross whose bars stop short of every number they would run through: a
// shifted cross lies across the rulers, and the numbers must stay readable.
void cross(IPageSurface& surface, const QPointF& at, const QList<QRectF>& numbers)
{
    QList<std::pair<double, double>> acrossGaps, downGaps;
    for (const QRectF& number : numbers) {
        const QRectF clear = number.adjusted(-kBarClearance, -kBarClearance, kBarClearance, kBarClearance);
        if (at.y() > clear.top() && at.y() < clear.bottom())
            acrossGaps.append({clear.left(), clear.right()});
        if (at.x() > clear.left() && at.x() < clear.right())
            downGaps.append({clear.top(), clear.bottom()});
    }
    for (const auto& [from, to] : without(at.x() - kCrossArm, at.x() + kCrossArm, acrossGaps))
        surface.drawLine(QLineF(from, at.y(), to, at.y()), kCrossPen);
    for (const auto& [from, to] : without(at.y() - kCrossArm, at.y() + kCrossArm, downGaps))
        surface.drawLine(QLineF(at.x(), from, at.x(), to), kCrossPen);
}

// Whether a number lies on or next to a cross's centre: it is left out, as
// the centre is what the user reads the rulers at.
bool nearACentre(const QRectF& number, const QList<QPointF>& centres)
{
    for (const QPointF& centre : centres) {
        const QRectF kept(centre - QPointF(kCentreClearance, kCentreClearance),
                          QSizeF(2 * kCentreClearance, 2 * kCentreClearance));
        if (number.adjusted(-kBarClearance, -kBarClearance, kBarClearance, kBarClearance).intersects(kept))
            return true;
    }
    return false;
}

} // namespace

namespace CalibrationPage {

QPointF recipientPoint(int format, const RecipientPlacement& placement)
{
    if (const auto corner = placement.fixedCorner(format))
        return *corner;
    if (!EnvelopeFormats::isValid(format))
        return QPointF();
    // In whole millimetres, as the layout rule takes it.
    const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
    return QPointF(2 * f.widthMm / 3, 2 * f.heightMm / 3);
}

void layOut(IPageSurface& surface, int format, const QPointF& offset, const QPointF& shift,
            const RecipientPlacement& placement, const QString& heading)
{
    if (!EnvelopeFormats::isValid(format))
        return;
    const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
    surface.setScale(IPageSurface::Scale::Millimetres);
    const QRectF envelope(offset, QSizeF(f.widthMm, f.heightMm));
    const QPointF stamp(mEnvelopeLayout::StampCorner, mEnvelopeLayout::StampCorner);
    const QPointF recipient = recipientPoint(format, placement);

    setFont(surface, kLabelPoints);
    QList<Number> numbers;
    for (const QPointF& point : {stamp, recipient})
        numbers += rulers(surface, offset + point, envelope);
    const QList<QPointF> centres{offset + shift + stamp, offset + shift + recipient};
    QList<QRectF> printed;
    for (const Number& number : numbers)
        if (!nearACentre(number.box, centres)) {
            printAt(surface, number.box.left(), number.box.top(), number.text);
            printed << number.box;
        }
    for (const QPointF& centre : centres)
        cross(surface, centre, printed);

    setFont(surface, kTextPoints);
    const QStringList text{
        heading,
        QStringLiteral("Croix du tampon : à 10 mm des bords gauche et haut de l'enveloppe."),
        QStringLiteral("Croix de l'adresse : à %1 mm du bord gauche et %2 mm du bord haut.")
            .arg(millimetres(recipient.x()), millimetres(recipient.y())),
        QStringLiteral("Lisez sur les règles le nombre là où chaque croix devrait être :"),
        QStringLiteral("c'est le décalage à saisir (+ vers la droite, + vers le bas)."),
    };
    double height = 0;
    surface.textHeight(text.join(QStringLiteral("\r\n")), height);
    surface.setCurrentY(envelope.bottom() - mEnvelopeLayout::StampCorner - height);
    for (const QString& line : text) {
        surface.setCurrentX(envelope.left() + mEnvelopeLayout::StampCorner);
        surface.printLine(line);
    }
}

PageDescription render(int format, const QPointF& shift, const RecipientPlacement& placement, const QString& heading)
{
    if (!EnvelopeFormats::isValid(format))
        return PageDescription();
    PageSurface surface;
    layOut(surface, format, QPointF(), shift, placement, heading);
    PageDescription page = surface.takePage();
    const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
    page.setPaper(QSizeF(f.widthMm, f.heightMm));
    return page;
}

} // namespace CalibrationPage
