#pragma once

#include "core/RecipientPlacement.h"

#include <QDialog>
#include <QPointF>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class cMillimetreBox;
class cPagePicture;

// "Calage de l'imprimante": the two shifts of the current printer and bin,
// across and down, in millimetres (-20 to +20 by halves), beside a picture of
// the calibration page as they move its crosses. "Réimprimer" prints the
// page again with the shifts shown, so the user can check them on paper
// before keeping them with OK.
//
// Tests answer it through ModalAnswers: a queued answer is run with the
// window shown in place of waiting for a person; the window is cancelled
// afterwards if the answer left it open.
class frmCalage : public QDialog
{
    Q_OBJECT
public:
    // heading names the printer, the bin and the format; reprint prints the
    // calibration page with the shift given.
    frmCalage(const QString& heading, int format, const RecipientPlacement& placement, const QPointF& shift,
              std::function<void(const QPointF&)> reprint, QWidget* owner = nullptr);

    QPointF shift() const;
    int exec() override;

    struct Shown
    {
        QString title;
        QString heading;
        QPointF shift;
    };
    using Answer = std::function<void(frmCalage&)>;
    static constexpr const char* ModalKind = "frmCalage";

    QLabel* lblImprimante = nullptr;
    QLabel* lblExplication = nullptr;
    cPagePicture* picCalage = nullptr;
    cMillimetreBox* txtDecalageX = nullptr;
    cMillimetreBox* txtDecalageY = nullptr;
    QPushButton* cmdReimprimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;

private:
    void buildParts(const QPointF& initial);
    void showShift();

    QString m_heading;
    int m_format;
    RecipientPlacement m_placement;
    std::function<void(const QPointF&)> m_reprint;
};
