#pragma once

#include "core/IEnvelopeState.h"

struct frmMainUi;

// The envelope as the main window's controls hold it. The window shows the
// printer's landscape rotation and the paper bin's code as the tags of
// lblImprimante and lblPaperBin, as its controls always have.
class MainWindowState : public IEnvelopeState
{
public:
    explicit MainWindowState(frmMainUi& ui) : m_ui(ui) {}

    TextBlock block(BlockRole role) const override;
    void setBlockText(BlockRole role, const QString& text) override;
    void setBlockStyle(BlockRole role, const TextBlock& style) override;

    int format() const override;
    void setFormat(int index) override;

    QString printerText() const override;
    void setPrinterText(const QString& text) override;
    QString paperBinTag() const override;
    void setPaperBinTag(const QString& tag) override;
    QString paperBinText() const override;
    void setPaperBinText(const QString& text) override;
    int landscapeRotation() const override { return m_rotation; }
    void setLandscapeRotation(int degrees) override;
    void showFeedingInstructions() override;

private:
    frmMainUi& m_ui;
    int m_rotation = 0;
};
