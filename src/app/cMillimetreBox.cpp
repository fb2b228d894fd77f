/*
 * Makes a French-locale double spin box accept a point as the decimal comma by rewriting the input
 * before Qt validates, fixes up or parses it. Parsed values are rounded to the nearest half
 * millimetre.
 */
#include "app/cMillimetreBox.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr double kStep = 0.5;

QString withComma(QString text)
{
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

cMillimetreBox::cMillimetreBox(double minimum, double maximum, QWidget* parent) : QDoubleSpinBox(parent)
{
    setLocale(QLocale(QLocale::French, QLocale::France));
    setDecimals(1);
    setRange(minimum, maximum);
    setSingleStep(kStep);
    setSuffix(QStringLiteral(" mm"));
    // With keyboard tracking off, the value changes when typing is done, not at each keystroke.
    setKeyboardTracking(false);
    setAccelerated(true);
}

QValidator::State cMillimetreBox::validate(QString& input, int& pos) const
{
    input = withComma(input);
    return QDoubleSpinBox::validate(input, pos);
}

void cMillimetreBox::fixup(QString& input) const
{
    input = withComma(input);
    QDoubleSpinBox::fixup(input);
}

double cMillimetreBox::valueFromText(const QString& text) const
{
    const double typed = QDoubleSpinBox::valueFromText(withComma(text));
    // Example: 1,3 is 2.6 halves, rounded to 3, giving 1.5; 1,2 is 2.4, rounded to 2, giving 1.0;
    // 1,25 is exactly 2.5, which std::round takes away from zero, giving 1.5.
    return std::round(typed / kStep) * kStep;
}
