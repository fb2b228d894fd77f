#pragma once

#include <QGroupBox>

// A frame as the classic dialogs draw it: an etched rectangle whose top line
// runs through the middle of the caption, the caption a few pixels in from
// the left corner over the window's background. Children are placed from
// the frame's top-left corner, with no layout: the caption takes no room of
// its own, so a child placed near the top lies just under the top line.
class cFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit cFrame(const QString& caption, QWidget* parent = nullptr);

    // Where the top line runs, in the frame's coordinates: half the caption's height.
    int topLine() const;
    // The caption's rectangle, in the frame's coordinates.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
