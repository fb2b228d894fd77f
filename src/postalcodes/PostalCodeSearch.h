#pragma once

#include "system/dbResult.h"

#include <QString>

#include <memory>

class IRecordset;
class PostalCodeIndex;

// The postal-code file open for searching, read-only: nothing done here
// writes to it. Its towns are read once as it opens (PostalCodeIndex); a
// search then finds them in memory and runs no query, so that nothing the
// user types ever reaches the database. The towns found come in postal-code
// order, a code's towns by name, each with its département.
class PostalCodeSearch
{
public:
    // Opens the file at path under the postal-code file's password. Fails
    // when it is missing, not a file, damaged, under another password, or
    // without the tables and fields the searches read.
    static dbResult<PostalCodeSearch> open(const QString& path);
    // Searches towns already read (the process reads the file once and
    // shares it); close() leaves them to their owner.
    explicit PostalCodeSearch(std::shared_ptr<const PostalCodeIndex> shared) : m_index(std::move(shared)) {}

    // Towns one of whose names contains the text anywhere: the routing name
    // (Ville), the commune's official name, a former commune's name; letter
    // case, accents, hyphens and apostrophes ignored, "ST" and "SAINT" alike
    // (PostalCodeIndex::matching); every character the user typed,
    // wildcard-looking ones included, stands for itself.
    std::shared_ptr<IRecordset> byTown(const QString& text) const;
    // Towns with that postal code.
    std::shared_ptr<IRecordset> byCode(qint64 code) const;

    // Lets go of the file; record sets already handed out keep what they read.
    void close();

    // A postal code as the user types it: spaces skipped, an optional sign,
    // then digits up to the first other character (a decimal separator or
    // an exponent included); 0 when the text starts with no digit.
    static qint64 readCode(const QString& text);

private:
    std::shared_ptr<const PostalCodeIndex> m_index;
    std::shared_ptr<PostalCodeIndex> m_owned; // the file opened here, closed here
};
