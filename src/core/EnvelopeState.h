/*
 * Holds both text blocks, the format index and the printer choices as plain fields, answering
 * every IEnvelopeState read and write with no window behind them. Setters store what they are
 * given without checking it. showFeedingInstructions only raises a flag that
 * feedingInstructionsShown reports, so a caller can tell afterwards that the instructions were
 * asked for.
 */
#pragma once

#include "core/IEnvelopeState.h"

#include <array>

// An envelope held as plain values, without a window.
class EnvelopeState : public IEnvelopeState
{
public:
    TextBlock block(BlockRole role) const override { return m_blocks[index(role)]; }
    void setBlockText(BlockRole role, const QString& text) override { m_blocks[index(role)].Text = text; }
    void setBlockStyle(BlockRole role, const TextBlock& style) override;

    int format() const override { return m_format; }
    void setFormat(int index) override { m_format = index; }

    QString printerText() const override { return m_printer; }
    void setPrinterText(const QString& text) override { m_printer = text; }
    QString paperBinTag() const override { return m_binTag; }
    void setPaperBinTag(const QString& tag) override { m_binTag = tag; }
    QString paperBinText() const override { return m_binText; }
    void setPaperBinText(const QString& text) override { m_binText = text; }
    int landscapeRotation() const override { return m_rotation; }
    void setLandscapeRotation(int degrees) override { m_rotation = degrees; }
    void showFeedingInstructions() override { m_feedingShown = true; }
    bool feedingInstructionsShown() const { return m_feedingShown; }

private:
    // Recipient sits in slot 0 and every other role in slot 1, so block, setBlockText and
    // setBlockStyle all share this one mapping.
    static std::size_t index(BlockRole role) { return role == BlockRole::Recipient ? 0 : 1; }

    std::array<TextBlock, 2> m_blocks;
    // Starts at -1 and stays there until setFormat is called.
    int m_format = -1;
    QString m_printer, m_binTag, m_binText;
    int m_rotation = 0;
    bool m_feedingShown = false;
};
