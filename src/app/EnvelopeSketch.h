#pragma once

#include <QSize>
#include <QWidget>

// The small envelope drawing of the format frame: a white envelope with a red
// stamp at its top right, or nothing when no format is selected.
class EnvelopeSketch : public QWidget
{
    Q_OBJECT
public:
    explicit EnvelopeSketch(QWidget* parent = nullptr);

    // Redraws for a format index: one of the eleven formats, or the envelope
    // of the user's own size once it has one; anything else leaves the
    // sketch empty.
    void showFormat(int index);
    int format() const { return m_index; }
    // The size of the user's own envelope in millimetres, lying in landscape.
    void setCustomSize(const QSize& sizeMm);
    // The envelope drawn, right and bottom edges from (1, 1); empty when none is.
    QSize envelopeEdges() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

private:
    int m_index = -1;
    QSize m_customMm;
};
