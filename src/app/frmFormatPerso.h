#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;
class QSpinBox;

// "Format personnalisé": the width and height of an envelope of the user's
// own size, whole millimetres from 70 to 330 each; either may be the longer.
//
// Tests answer it through ModalAnswers: a queued answer is run with the
// window shown in place of waiting for a person; the window is cancelled
// afterwards if the answer left it open.
class frmFormatPerso : public QDialog
{
    Q_OBJECT
public:
    // Opens on current (lying in landscape; a C5's size when empty).
    explicit frmFormatPerso(const QSize& currentMm, QWidget* owner = nullptr);

    // The size given, lying in landscape; nullopt when the window is cancelled.
    static std::optional<QSize> ask(const QSize& currentMm, QWidget* owner);

    QSize sizeMm() const;
    int exec() override;
    // OK with a side out of range says which, and why, and the window stays.
    void accept() override;

    struct Shown
    {
        QString title;
        QSize sizeMm;
    };
    using Answer = std::function<void(frmFormatPerso&)>;
    static constexpr const char* ModalKind = "frmFormatPerso";

    QSpinBox* txtLargeur = nullptr;
    QSpinBox* txtHauteur = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;
};
