#pragma once

#include <QDoubleSpinBox>

// A length in millimetres, in steps of half a millimetre, written the French
// way ("1,5 mm"); a decimal point typed is taken as the comma. A value typed
// between two steps goes to the nearest one.
class cMillimetreBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    cMillimetreBox(double minimum, double maximum, QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
};
