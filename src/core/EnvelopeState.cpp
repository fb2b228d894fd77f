/*
 * Copies a style onto one held block, leaving its text alone, and its font size too when the new
 * size is zero or less.
 */
#include "core/EnvelopeState.h"

void EnvelopeState::setBlockStyle(BlockRole role, const TextBlock& style)
{
    TextBlock& b = m_blocks[index(role)];
    b.FontName = style.FontName;
    if (style.FontSize > 0)
        b.FontSize = style.FontSize;
    b.FontBold = style.FontBold;
    b.FontItalic = style.FontItalic;
    b.Alignment = style.Alignment;
}
