#pragma once

#include <cstdint>

class IMessageTarget;
class QEvent;
class QObject;

// Hands the events of a window to an object: SubClassWindow puts an event
// filter in front of the window, which gives every event of the window to
// the target's Message first, ahead of the filters already there. The filter
// is the window's own child, and keeps the target (not owned); it goes with
// the window.
//
// A window is subclassed at most once at a time, and un-subclassed before
// its target goes.
namespace mSubClass {

// Subclasses a window with the target. A window already subclassed only
// changes target.
void SubClassWindow(QObject* hwnd, IMessageTarget& target);
// Takes the target away from the window. Does nothing for a window that is
// not subclassed.
void UnSubClassWindow(QObject* hwnd);
// Un-subclasses every window whose target this is.
void UnSubClassTarget(const IMessageTarget& target);
// The window's usual handling of an event, now, past its target and the
// filters watching it; also for events of the caller's making. Whether the
// window handled it; false for a window that is not subclassed.
bool CallOrgWndProc(QObject* hwnd, QEvent* msg);
// What the filter of every subclassed window does with its events: whether
// the window's target took the event; false when the window has no target or
// the target fails.
bool MsgTargetWndProc(QObject* hwnd, QEvent* msg);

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
