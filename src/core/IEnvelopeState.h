#pragma once

#include "core/TextBlock.h"

#include <QString>

// The envelope being composed, as the commands see it: the two blocks, the
// envelope format, and the printer with its paper bin as the window shows
// them. The main window is one, over its controls; tests and batch work use
// EnvelopeState, which holds the same values without a window.
class IEnvelopeState
{
public:
    virtual ~IEnvelopeState() = default;

    // A block's text (lines separated by CR LF), font and alignment.
    virtual TextBlock block(BlockRole role) const = 0;
    virtual void setBlockText(BlockRole role, const QString& text) = 0;
    // The font and the alignment; the text stays. A font size of 0 keeps the size.
    virtual void setBlockStyle(BlockRole role, const TextBlock& style) = 0;

    // Index into the envelope format table; -1 when none is selected.
    virtual int format() const = 0;
    virtual void setFormat(int index) = 0;

    // The printer's name as shown.
    virtual QString printerText() const = 0;
    virtual void setPrinterText(const QString& text) = 0;
    // The paper bin: its code as text, as the settings keep it (may be empty
    // or not a number), and the name shown for it.
    virtual QString paperBinTag() const = 0;
    virtual void setPaperBinTag(const QString& tag) = 0;
    virtual QString paperBinText() const = 0;
    virtual void setPaperBinText(const QString& text) = 0;
    // How the printer turns pages to landscape (90, 270; 0 or -1 when it
    // cannot say); shows the matching way of feeding envelopes.
    virtual int landscapeRotation() const = 0;
    virtual void setLandscapeRotation(int degrees) = 0;
    // Shows how to feed envelopes into the printer, once a printer is known.
    virtual void showFeedingInstructions() = 0;
};
