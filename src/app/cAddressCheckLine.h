#pragma once

#include <QWidget>

#include <array>

class PostalTowns;
class QLabel;
class QPushButton;
class QRadioButton;
class cTextBox;

// The line (two at most) under the recipient box that checks the address against the
// postal norm as the user types: the first finding (nothing when the address
// follows the norm), the others in its tip, and "Corriger" when the program
// can correct the address without guessing. Nothing in the text changes
// unless the user clicks it. The code and the town are looked up once the
// postal-code file's towns are read (PostalTowns, off the user-interface
// thread); until then only the writing is checked.
class cAddressCheckLine : public QWidget
{
    Q_OBJECT
public:
    cAddressCheckLine(cTextBox* box, const std::array<QRadioButton*, 3>& alignment, PostalTowns& towns,
                      QWidget* parent);

    // The line made under the box, which gives up the line's height to it.
    static cAddressCheckLine* under(cTextBox* box, const std::array<QRadioButton*, 3>& alignment, PostalTowns& towns);

    QLabel* lblNorme = nullptr;
    QPushButton* cmdCorriger = nullptr;

    // Checks the address again (the text box's changes do so by themselves).
    void recheck();

private:
    void correct();

    cTextBox* m_box;
    PostalTowns& m_towns;
    QString m_corrected;
};
