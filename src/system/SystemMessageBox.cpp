/*
 * Shows a plain-text message box with one OK button, or, when a test has queued an answer, records
 * it and returns without a window. Every call is recorded first, whichever way it ends. The
 * two-argument show() takes its title from the application's display name.
 */
#include "system/SystemMessageBox.h"

#include "system/AnswerScript.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

AnswerScript<SystemMessageBox::Shown, bool>& script()
{
    static AnswerScript<SystemMessageBox::Shown, bool> s;
    return s;
}

} // namespace

void SystemMessageBox::show(QWidget* owner, const QString& title, const QString& text, Icon icon)
{
    const QString ok = QStringLiteral("OK");
    // The record keeps the text as given, including any "\r\n", and lists the one button the box
    // offers.
    script().record(Shown{title, text, {ok}, icon});
    if (script().hasAnswer()) {
        // The queued value is only consumed: with a single button there is nothing to choose.
        script().takeAnswer();
        return;
    }

    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    QString shownText = text;
    // The box itself gets only "\n" line breaks; a copy is changed so the recorded text stays as
    // passed in.
    box.setText(shownText.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Only Critical maps to an icon; every other Icon value shows none.
    box.setIcon(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon);
    QPushButton* okButton = box.addButton(ok, QMessageBox::AcceptRole);
    box.setDefaultButton(okButton);
    // OK is both the default and the escape button, so Enter and Escape both close the box.
    box.setEscapeButton(okButton);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void SystemMessageBox::show(QWidget* owner, const QString& text)
{
    show(owner, QGuiApplication::applicationDisplayName(), text);
}

void SystemMessageBox::queueAnswer()
{
    script().queue(true);
}

int SystemMessageBox::queuedAnswers()
{
    return script().queued();
}

QList<SystemMessageBox::Shown> SystemMessageBox::shown()
{
    return script().shown();
}

void SystemMessageBox::resetScript()
{
    script().reset();
}
