#pragma once

#include "system/windowMessages.h"

#include <cstdint>

class IMessageTarget;

// Hands the messages of a window to an object: SubClassWindow puts
// MsgTargetWndProc in front of the window's procedure, and every message of
// the window then goes to the target's Message first. The window keeps what
// this needs as two window properties, "OrgWndProc" (the procedure replaced)
// and "MsgTarget" (the target's address, not owned); the module keeps nothing
// of its own.
//
// A window is subclassed at most once at a time, and un-subclassed before
// its target goes and while it still exists; a window destroyed first takes
// its properties with it.
namespace mSubClass {

// Subclasses a window (which must exist) with the target. A window already
// subclassed only changes target.
void SubClassWindow(windowMessages::Handle hwnd, IMessageTarget& target);
// Gives the window its procedure back and removes both properties. Does
// nothing for a window that is not subclassed.
void UnSubClassWindow(windowMessages::Handle hwnd);
// Un-subclasses every window whose target this is.
void UnSubClassTarget(const IMessageTarget& target);
// What the procedure the subclassing replaced returns for a message: the
// window's usual handling of it. Also for messages of the caller's making.
// 0 for a window that is not subclassed.
windowMessages::Result CallOrgWndProc(windowMessages::Handle hwnd, windowMessages::Message msg,
                                      windowMessages::WParam wParam, windowMessages::LParam lParam);
// The procedure of every subclassed window: returns what the window's target
// returns for the message; 0 when the window has no target or the target fails.
windowMessages::Result MsgTargetWndProc(windowMessages::Handle hwnd, windowMessages::Message msg,
                                        windowMessages::WParam wParam, windowMessages::LParam lParam);

// A colour value as controls keep it, as an RGB value (0x00BBGGRR): a value
// whose top byte is 0x80 names a system colour by the index in its low byte
// (systemColors.h); one whose top byte is 0 or 2 is an RGB value already.
// 0 (black) for any other value (a palette index among them: the program
// draws without palettes, and palette is not looked at) and for a system
// colour index without a colour.
std::uint32_t TranslateColor(std::uint32_t color, std::uintptr_t palette = 0);

// The low 16 bits of a value, from 0 to 65535.
std::int32_t LoWord(std::int32_t value);
// The value divided by 65536 (the quotient rounded toward zero), its low
// 16 bits, from 0 to 65535: HiWord(-65536) is 65535, HiWord(-1) is 0.
std::int32_t HiWord(std::int32_t value);

} // namespace mSubClass
