#pragma once

#include <QLabel>
#include <QString>

// One line of text that tells how the last command ended, without stopping
// the user as a message box would. A text too long for the line is shortened
// in its middle (a file's folder gives way before its name); the whole text
// stays the line's tip and the name a screen reader says.
class cOutcomeLine : public QLabel
{
    Q_OBJECT
public:
    explicit cOutcomeLine(QWidget* parent = nullptr);

    void tell(const QString& text);
    // The whole text, shortened or not; empty when nothing is told.
    QString told() const { return m_text; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString m_text;
};
