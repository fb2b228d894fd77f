#pragma once

#include "platform/Database.h"
#include "system/dbResult.h"
#include "system/dbStatement.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The towns of the postal-code file, read once when it is opened and held
// in memory in postal-code order (a code's towns by name): the postal code,
// the name shown and the département's name of each, which is all a search
// compares and all a result list shows. Searching them costs no query, so
// that a search over all the towns answers in well under the time between
// two keys typed. The towns' other fields are read from the file when asked
// for, by the row's identity.
//
// A town is a row of the file: a routing name on a code, or a line 5 (a
// former commune or a locality) on the one code that serves it, shown with
// both names: "TOURLAVILLE (CHERBOURG EN COTENTIN)". Besides the names it is
// shown by, a town is found by its commune's official name.
//
// Reading costs time and memory in proportion to the rows; a file of more
// rows or longer names than any real one is refused as damaged.
//
// Once loaded it is only read, and may be handed from the thread that
// loaded it to any other.
class PostalCodeIndex
{
public:
    // Opens the file at path, read-only, under the postal-code file's
    // password and reads its towns. Fails when it is missing, not a file,
    // damaged, under another password, or without the tables and fields
    // the searches read.
    static dbResult<std::shared_ptr<PostalCodeIndex>> open(const QString& path);
    // Reads the towns of an open postal-code file; the index keeps the file
    // open for their other fields.
    static dbResult<std::shared_ptr<PostalCodeIndex>> load(Database db);

    // More than any real file holds, by far.
    static constexpr int kMaxRows = 250'000;
    static constexpr int kMaxNameLength = 200;

    int size() const { return int(m_cp.size()); }
    std::int32_t cp(int town) const { return m_cp[std::size_t(town)]; }
    // The name shown: the routing name, or "LINE 5 (ROUTING NAME)".
    QString ville(int town) const;
    QString departement(int town) const;
    // The routing name written after the code.
    QString routingVille(int town) const;
    // The line 5 written above the code line; empty for none.
    QString ligne5(int town) const;
    bool hasLigne5(int town) const { return m_ligne5.contains(town); }
    // The town's commune, as a number the same for all its rows (-1 unknown).
    int commune(int town) const { return m_commune[std::size_t(town)]; }
    // Any field of the town's row in Codes, by name (letter case ignored);
    // an invalid value for a field the row does not have.
    QVariant field(int town, const QString& name) const;

    // The towns one of whose names contains the text typed, letter case,
    // accents, hyphens and apostrophes ignored, "ST" and "SAINT" alike; a
    // bracketed article may be typed first ("le mont" finds "MONT (LE)").
    // Every character stands for itself. In order.
    std::vector<int> matching(const QString& typed) const;
    // The towns of a postal code, in order.
    std::vector<int> withCode(qint64 code) const;

    // For checking an address: the towns any of whose names (routing name,
    // line 5, commune's name) is this one, compared as
    // PostalCodeFile::comparedName compares them, in order.
    std::vector<int> named(const QString& comparedName) const;

    void close();

private:
    PostalCodeIndex() = default;
    std::vector<int> containing(const QByteArray& text) const;

    Database m_db;
    std::vector<qint64> m_rowid;
    std::vector<std::int32_t> m_cp;
    std::vector<std::int32_t> m_commune;
    // The routing names; a town with a line 5 has it here.
    QList<QString> m_villes;
    QHash<int, QString> m_ligne5;
    // Every name a town is found by, one after the other, each followed by
    // a NUL; name k starts at m_keyAt[k] and belongs to town m_keyTown[k],
    // a town's names one after the other.
    QByteArray m_keys;
    std::vector<std::int32_t> m_keyAt;
    std::vector<std::int32_t> m_keyTown;
    std::vector<std::int32_t> m_firstKey; // town -> its first name's k
    std::vector<std::int32_t> m_departement; // index into m_departementNames, -1 for none
    QList<QString> m_departementNames;
    // Exact names to towns, made the first time a check asks.
    mutable std::once_flag m_namedOnce;
    mutable QHash<QString, std::vector<int>> m_named;
    mutable std::mutex m_rowLock;
    mutable dbStatement m_row;
};
