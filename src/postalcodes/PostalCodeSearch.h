#pragma once

#include "platform/Database.h"
#include "postalcodes/PostalCodeRows.h"
#include "system/dbResult.h"

#include <QString>

#include <memory>

class IRecordset;

// The postal-code file open for searching, read-only: nothing done here
// writes to it. The towns found come in postal-code order, a code's towns
// by name, each with its département (PostalCodeRows).
//
// What the user types reaches the file as a bound value, never as part of
// a query's text.
class PostalCodeSearch
{
public:
    // Opens the file at path under the postal-code file's password. Fails
    // when it is missing, not a file, damaged, under another password, or
    // without the tables and fields the searches read.
    static dbResult<PostalCodeSearch> open(const QString& path);

    // Towns whose Ville contains the text anywhere, letter case and accents
    // ignored (PostalCodeFile::searchForm); every character the user typed,
    // wildcard-looking ones included, stands for itself.
    dbResult<std::shared_ptr<IRecordset>> byTown(const QString& text) const;
    // Towns with that postal code.
    dbResult<std::shared_ptr<IRecordset>> byCode(qint64 code) const;

    void close() { m_db.Close(); }
    bool isOpen() const { return m_db.isOpen(); }

    // A postal code as the user types it: spaces skipped, an optional sign,
    // then digits up to the first other character (a decimal separator or
    // an exponent included); 0 when the text starts with no digit.
    static qint64 readCode(const QString& text);

private:
    PostalCodeSearch(Database db, std::shared_ptr<const PostalCodeRows::DepartementNames> names);
    dbResult<std::shared_ptr<IRecordset>> rows(const QString& where, const QVariant& value) const;

    Database m_db;
    std::shared_ptr<const PostalCodeRows::DepartementNames> m_names;
};
