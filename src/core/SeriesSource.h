#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// An address file given for a series (a CSV or vCard export), read as
// untrusted: a regular file (a link is followed to one), at most MaxBytes.
namespace SeriesSource {

inline constexpr qint64 MaxBytes = 20 * 1024 * 1024;

enum class Kind { Csv, VCard };

struct Loaded
{
    QByteArray bytes;
    QString error; // in French, naming the file; empty when it was read
    bool ok() const { return error.isEmpty(); }
};

Loaded readFile(const QString& path, qint64 maxBytes = MaxBytes);
// Standard input, or any stream, to its end.
Loaded readStream(std::FILE* stream, const QString& name);

// By what the file holds, whatever its name: a vCard file starts with
// BEGIN:VCARD (after a byte-order mark and blank lines); anything else is
// read as CSV.
Kind kindOf(const QByteArray& bytes);

} // namespace SeriesSource
