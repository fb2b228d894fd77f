#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class Recordset;
class cEntryPreview;

// What the address dialogs share: caption "Adresses", an inner size of
// 6315 x 6960 twips with no minimise or maximise button, centred over the
// owner; the instruction lblInfo, the buttons cmdGo and cmdAnnuler, the
// preview lblAperçu / picAperçu of the owner's record set tbl; and their
// result, the tag: "OK" after cmdGo, "Cancel" after cmdAnnuler, the Escape
// key or the close box (a close is refused, the window only hidden).
class cAddressDialog : public QDialog
{
    Q_OBJECT
public:
    QLabel* lblInfo = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdAnnuler = nullptr;
    QLabel* lblApercu = nullptr;
    cEntryPreview* picApercu = nullptr;

    QString Tag() const { return m_tag; }

    // A test run before cmdGo closes the window: a message means no, and
    // the user is told it while the window stays as it is.
    void setGoCheck(std::function<QString()> check) { m_goCheck = std::move(check); }

    void reject() override;

protected:
    cAddressDialog(Recordset& tbl, QWidget* owner);
    void closeEvent(QCloseEvent* event) override;
    // The close box, as a person would press it.
    void pressCloseBox();

    Recordset& m_tbl;

private:
    void go();
    void cancel();

    QString m_tag;
    std::function<QString()> m_goCheck;
};
