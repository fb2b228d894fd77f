/*
 * Shows a message box with a single OK button, unless a queued test answer closes it unseen; the
 * record made by opening keeps the caller's text as given.
 */
#include "system/widgets/SystemMessageBox.h"

#include "system/ModalAnswers.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

void SystemMessageBox::show(QWidget* owner, const QString& title, const QString& text, Icon icon)
{
    const QString ok = QStringLiteral("OK");
    if (ModalAnswers::opening<SystemMessageBox>(Shown{title, text, {ok}, icon}))
        return;

    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    // Only the shown copy has each CR LF turned into one line break; the recorded Shown still
    // holds CR LF.
    QString shownText = text;
    box.setText(shownText.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    box.setIcon(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon);
    QPushButton* okButton = box.addButton(ok, QMessageBox::AcceptRole);
    box.setDefaultButton(okButton);
    // OK is both the default and the escape button, so Enter and Esc both close the box.
    box.setEscapeButton(okButton);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void SystemMessageBox::show(QWidget* owner, const QString& text)
{
    show(owner, QGuiApplication::applicationDisplayName(), text);
}
