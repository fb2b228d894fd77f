#pragma once

#include <QByteArray>
#include <QString>

// A sender stamp read from a text file the user names (envolo-serie's
// --expediteur), with the rules of the address sources: a regular file of
// text (UTF-8, UTF-16 or UTF-32 with a mark, else Windows-1252), at most
// a block's 30 lines of 1,000 characters; blank lines at its end go.
namespace StampFile {

inline constexpr qint64 MaxBytes = 1024 * 1024;

struct Read
{
    QString text;  // the block's text, lines separated by CR LF
    QString error; // in French, naming the file; empty when it was read
    bool ok() const { return error.isEmpty(); }
};

Read read(const QString& path);
// The file's bytes as a stamp; name is how the file is called in a message.
Read fromBytes(const QByteArray& bytes, const QString& name);

} // namespace StampFile
