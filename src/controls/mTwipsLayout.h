#pragma once

class QWidget;

// Controls placed as they were designed: positions and sizes in twips within
// their container.
namespace mTwipsLayout {

// Names the control (its exact name, accents and all, which is how tests
// find it) and places it at left, top, width, height twips.
void placeWidget(QWidget* control, const char* name, int left, int top, int width, int height);

template <typename W>
W* place(W* control, const char* name, int left, int top, int width, int height)
{
    placeWidget(control, name, left, top, width, height);
    return control;
}

} // namespace mTwipsLayout
