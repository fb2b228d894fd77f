#include "app/cOutcomeLine.h"

#include <QFontMetrics>

cOutcomeLine::cOutcomeLine(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Named for what it is until it has something to tell.
    setAccessibleName(QStringLiteral("Aucune enveloppe envoyée"));
}

void cOutcomeLine::tell(const QString& text)
{
    m_text = text;
    setToolTip(text);
    // The whole text, not the shortened one shown; setting it announces the change.
    setAccessibleName(text);
    fit();
}

void cOutcomeLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void cOutcomeLine::fit()
{
    setText(fontMetrics().elidedText(m_text, Qt::ElideMiddle, contentsRect().width()));
}
