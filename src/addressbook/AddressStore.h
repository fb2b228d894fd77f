#pragma once

#include "core/TextBlock.h"
#include "platform/Recordset.h"
#include "system/dbResult.h"

#include <QString>

// The entries of the address file as blocks: which table holds a block of
// each kind, how a row becomes a block and a block a row.
namespace AddressStore {

// "Destinataire" for the recipient addresses, "Expéditeur" for the sender stamps.
QString table(BlockRole role);
// Every entry of the kind, in name order.
QString query(BlockRole role);

// The current row of tbl as a block: its text, font and alignment.
dbResult<TextBlock> entryOf(const Recordset& tbl);

// Stores block under name in tbl (an updatable record set over one of the
// tables): over the entry of that name, letter case ignored (which then
// takes this spelling), or as a new one. The font size is stored in whole
// points. Another copy of the program that added or removed that name since
// tbl was opened does not make the save fail: tbl is read again and the
// save done once more.
dbError store(Recordset& tbl, const QString& name, const TextBlock& block);

} // namespace AddressStore
