#include "controls/cFrame.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {
constexpr int kCaptionIndent = 8; // from the left corner to the caption's gap
constexpr int kCaptionGap = 2;    // background left clear on each side of the caption
} // namespace

cFrame::cFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

int cFrame::topLine() const
{
    return QFontMetrics(font()).height() / 2;
}

QRect cFrame::captionRect() const
{
    const QFontMetrics metrics(font());
    QString shown = title();
    shown.remove(QLatin1Char('&'));
    return QRect(kCaptionIndent, 0, metrics.horizontalAdvance(shown) + 2 * kCaptionGap, metrics.height());
}

void cFrame::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette& pal = palette();

    // Etched: a shadow line with a light line inside and below it.
    const QRect box = rect().adjusted(0, topLine(), -2, -2);
    painter.setPen(pal.color(group, QPalette::Dark));
    painter.drawRect(box);
    painter.setPen(pal.color(group, QPalette::Light));
    painter.drawRect(box.translated(1, 1));

    if (title().isEmpty())
        return;
    // The caption interrupts the top line.
    const QRect caption = captionRect();
    painter.fillRect(caption, pal.color(group, QPalette::Window));
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, pal, isEnabled(), title(),
                          QPalette::WindowText);
}
