#pragma once

#include "core/RecipientPlacement.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class EnvoloSettings;
class QLabel;
class QPushButton;
class QRadioButton;
class cMillimetreBox;

// "Position du destinataire": where the recipient block is printed. By the
// layout rule ("Automatique"), at the corner of the window of a window
// envelope ("Enveloppe à fenêtre", whose figures for the current format are
// shown), or at a place given in millimetres from the envelope's top-left
// corner ("Position libre").
//
// Tests answer it through ModalAnswers: a queued answer is run with the
// window shown in place of waiting for a person; the window is cancelled
// afterwards if the answer left it open.
class frmPosition : public QDialog
{
    Q_OBJECT
public:
    frmPosition(const RecipientPlacement& placement, int format, QWidget* owner = nullptr);

    // Opens the window on the placement kept in the settings and keeps the
    // one chosen there at once.
    static void choose(int format, EnvoloSettings& settings, QWidget* owner);

    RecipientPlacement placement() const;
    int exec() override;

    // What the window says of a format's window, in French.
    static QString windowText(int format);

    struct Shown
    {
        QString title;
        RecipientPlacement placement;
        QString window;
    };
    using Answer = std::function<void(frmPosition&)>;
    static constexpr const char* ModalKind = "frmPosition";

    std::array<QRadioButton*, 3> optPosition{};
    QLabel* lblFenetre = nullptr;
    cMillimetreBox* txtPositionX = nullptr;
    cMillimetreBox* txtPositionY = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;

private:
    void buildParts(const RecipientPlacement& placement, int format);
    void enableFreePosition();
};
