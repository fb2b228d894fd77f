/*
 * Computes where the button's picture, caption and focus rectangle go, plus its caption format
 * bits and access key, as plain functions of their inputs. layout() works from the client
 * rectangle's edges with 3-pixel margins. The caption-above arrangement asks the caller's measure
 * callback for the caption's real height, then puts the picture under it. Without a picture the
 * caption fills the inset client area and the focus rectangle lies 2 pixels inside the edges.
 */
#include "controls/tvxCommonCommandLayout.h"

#include <cmath>

namespace tvxCommonCommandLayout {

namespace {

int rounded(double v)
{
    return static_cast<int>(std::lround(v));
}

// A rectangle from its four edges.
QRect edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

unsigned textFormat(bool multiLine, int alignment)
{
    // Example: single line with alignment 2 gives 0x20 | 0x4 | 0x40000 | 0x1 = 0x40025.
    unsigned format = multiLine ? WordBreak : (SingleLine | VCenter | WordEllipsis);
    if (alignment == 1)
        format |= Right;
    else if (alignment == 2)
        format |= Center;
    return format;
}

QChar accessKey(const QString& caption)
{
    // Stops one short of the end, so a trailing "&" gives no key. In "Save && &Quit" the pair at
    // index 5 is skipped by the ++i below, and the key is 'Q'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1);
        ++i;
    }
    return QChar();
}

Layout layout(const QRect& client, std::optional<QSizeF> pictureSize, int disposition, bool hasBorder,
              const MeasureCaption& measure)
{
    const int L = client.left();
    const int T = client.top();
    const int R = client.left() + client.width();
    const int B = client.top() + client.height();
    const int W = client.width();
    const int H = client.height();

    Layout result;
    if (!pictureSize) {
        result.text = edges(L + 3, T + 3, R - 3, B - 3);
        result.focus = edges(L + 2, T + 2, R - 2, B - 2);
        return result;
    }

    const double pw = pictureSize->width();
    const double ph = pictureSize->height();
    int x = 0;
    int y = 0;
    switch (disposition) {
    case 0: // picture above the caption
        // Rounds before halving, so the integer division truncates: a width of 75 and a 32-pixel
        // picture give 43 / 2 = 21.
        x = rounded(W - pw) / 2;
        y = 3;
        result.text = edges(L + 3, rounded(T + ph + 6), R - 3, B - 3);
        break;
    case 1: { // caption above the picture, the picture right under the caption's last line
        result.text = measure(edges(L + 3, T + 3, R - 3, B - 3));
        x = rounded(W - 6 - pw) / 2;
        y = result.text.top() + result.text.height() + 3;
        break;
    }
    case 2: // picture left of the caption
        x = 3;
        y = rounded(H - ph) / 2;
        result.text = edges(rounded(L + pw + 6), T + 3, R - 3, B - 3);
        break;
    case 3: // picture right of the caption
        x = rounded(W - 3 - pw);
        y = rounded(H - ph) / 2;
        // The caption ends 3 pixels before the picture.
        result.text = edges(3, T + 3, x - 3, B - 3);
        break;
    // Any other disposition leaves the picture at (0, 0) and the caption rectangle empty, so no
    // caption is drawn.
    default:
        break;
    }
    result.picture = QPoint(x, y);

    if (hasBorder) {
        result.focus = edges(L + 2, T + 2, R - 2, B - 2);
    } else {
        const int left = rounded(L + x - 2);
        const int top = rounded(T + y - 2);
        // Without a frame the focus rectangle hugs the picture, 2 pixels outside it on every side.
        result.focus = edges(left, top, rounded(left + pw + 4), rounded(top + ph + 4));
    }
    return result;
}

} // namespace tvxCommonCommandLayout
