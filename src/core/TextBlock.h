#pragma once

#include <QString>
#include <cstdint>

// One recipient address or sender stamp. Lines of Text are separated by CR LF.
struct TextBlock
{
    enum Align : std::int16_t { Left = 0, Right = 1, Centred = 2 };

    QString Text;
    QString FontName;
    float FontSize = 0.0f;
    bool FontBold = false;
    bool FontItalic = false;
    std::int16_t Alignment = Left;

    bool operator==(const TextBlock&) const = default;

    // An alignment read from a file (the settings, the address file), which
    // another program may have written: one outside Left..Centred is Left, so
    // it never reaches a block, nor the settings written back at quit.
    static std::int16_t alignmentFrom(long long stored)
    {
        return stored >= Left && stored <= Centred ? static_cast<std::int16_t>(stored) : std::int16_t(Left);
    }
};

// The envelope's two blocks: the recipient address and the sender stamp.
enum class BlockRole { Recipient = 0, Sender = 1 };
