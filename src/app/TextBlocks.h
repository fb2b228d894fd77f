#pragma once

#include <QString>

struct frmMainUi;
class cTextBox;

// The commands of the recipient and sender frames.
namespace TextBlocks {

enum Block { Recipient = 0, Sender = 1 };

// Shows one block's frame and marks its button; nothing when it is already shown.
void showFrame(frmMainUi& ui, Block block);

// Every comma goes; the spaces after them stay.
QString withoutCommas(const QString& text);
void removeCommas(frmMainUi& ui, int index);

// The font dialog for a block's text box; a cancel changes nothing.
void chooseFont(cTextBox* box);

} // namespace TextBlocks
