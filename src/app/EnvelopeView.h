#pragma once

#include "core/Envelope.h"

#include <QObject>
#include <QString>

struct frmMainUi;

// The main window's controls showing its envelope. What the user types, the
// alignment options and the format list write into the envelope as they
// change; a command that changes the envelope has the part it changed shown
// again. The printer's landscape rotation and the paper bin's code are also
// kept as the tags of lblImprimante and lblPaperBin, as the controls always
// have.
class EnvelopeView : public QObject
{
    Q_OBJECT
public:
    EnvelopeView(frmMainUi& ui, Envelope& envelope) : m_ui(ui), m_envelope(envelope) {}
    // Once the controls are made: from then on the controls the user
    // changes write into the envelope.
    void connectControls();

    // Both blocks and the format.
    void showComposition();
    // A block's text, font and alignment option.
    void showBlock(BlockRole role);
    // The format's list entry and its sketch.
    void showFormat();
    // The printer's name and, once known, the bin's name; a notice about the
    // print server goes, as it was about the printer shown before.
    void showPrinter();
    // The pair of feeding pictures for the printer's landscape rotation.
    void showFeedPictures();
    // The instruction and the captions over the feeding pictures.
    void showFeedingInstructions();

    // The printer and its bin as the window shows them: "printer, bin".
    QString printerShown() const;

private:
    frmMainUi& m_ui;
    Envelope& m_envelope;
};
