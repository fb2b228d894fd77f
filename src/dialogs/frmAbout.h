#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

// The About box: the program's name, version, description and copyright
// notice, the user the program is licensed to, and links to the maker's web
// site and support mail address, opened by the desktop. OK (also Enter and
// Escape) closes it. Fixed size; places in twips, 15 to a pixel.
//
// Tests answer it through ModalAnswers: a queued Ok closes the next exec()
// at once; every exec() is recorded as a Shown.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    // The registered user is the account's full name.
    explicit frmAbout(QWidget* owner = nullptr);
    // The registered user is userName; empty when no name is known.
    frmAbout(const QString& userName, QWidget* owner);

    QLabel* picLogo = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblUser = nullptr;
    QFrame* linGrey = nullptr;  // the etched separator: a grey line
    QFrame* linWhite = nullptr; // over a white one
    QLabel* lblDisclaimer = nullptr;
    std::array<QLabel*, 2> lblWeb{};
    std::array<QLabel*, 2> lblMail{};
    QPushButton* cmdOK = nullptr;

    struct Shown
    {
        QString title;
        QString version;
        QString description;
        QString user;
        QString disclaimer;
        QString web;
        QString mail;
    };
    enum Answer { Ok };
    static constexpr const char* ModalKind = "frmAbout";

    int exec() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void load(const QString& userName);
    // A click on element `element` of the Web or Mail label pair.
    void linkClicked(bool web, int element);
};
