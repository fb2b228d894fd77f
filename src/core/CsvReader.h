#pragma once

#include "core/CsvTable.h"
#include "core/SourceError.h"

#include <QByteArray>

// Reads a CSV file as address books and spreadsheets export it: fields in
// double quotes may hold separators, line breaks and doubled quotes; the
// separator (semicolon, comma or tab, or the one Excel's "sep=" first line
// names) and the encoding are found out from the file itself. Blank lines
// are left out, and so are lines above the table (a note, as LinkedIn
// writes one): the table starts at its titles.
namespace CsvReader {

struct Result
{
    CsvTable table;
    SourceError error; // the first fault; the table is then empty
    bool ok() const { return !error.isError(); }
};

// More fields than this in a row is no address file (a file of separators,
// a binary file): refused at that row, before it costs time and memory.
inline constexpr int MaxColumns = 1000;

Result read(const QByteArray& bytes);

} // namespace CsvReader
