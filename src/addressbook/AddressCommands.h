#pragma once

#include "core/SeriesRecipient.h"
#include "core/TextBlock.h"

#include <QList>

class AddressBook;
struct Envelope;
class QWidget;

// The address-book commands of the main window. Each works on the envelope
// state and the address book the window holds, with owner as the owner of
// the windows it opens; none does anything while the address file is not
// usable. A command that cannot read or write the file says so and changes
// nothing.
namespace AddressCommands {

// Fetches a stored entry into the block: its text, font and alignment.
void fetch(Envelope& envelope, AddressBook& book, BlockRole role, QWidget* owner);
// Saves the block under a name the user types or picks.
void save(const Envelope& envelope, AddressBook& book, BlockRole role, QWidget* owner);
// Deletes the stored entries the user selects, after a confirmation: the
// recipient addresses, or the sender stamps.
void remove(AddressBook& book, BlockRole role, QWidget* owner);
// The stored recipient addresses the user selects (any number of them), for
// a series of envelopes, each named by its entry's name; none when the user
// cancels or the file cannot be read (which is told).
QList<SeriesRecipient> pickRecipients(AddressBook& book, QWidget* owner);

} // namespace AddressCommands
