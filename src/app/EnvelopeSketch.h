#pragma once

#include <QWidget>

// The small envelope drawing of the format frame: a white envelope with a red
// stamp at its top right, or nothing when no format is selected.
class EnvelopeSketch : public QWidget
{
    Q_OBJECT
public:
    explicit EnvelopeSketch(QWidget* parent = nullptr);

    // Redraws for a format index; anything outside 0..10 leaves the sketch empty.
    void showFormat(int index);
    int format() const { return m_index; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index = -1;
};
