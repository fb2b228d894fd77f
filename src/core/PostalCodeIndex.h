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
// the name as Ville holds it and the département's name of each, which is
// all a search compares and all a result list shows. Searching them costs no
// query, so that a search over all the towns answers in well under the time
// between two keys typed. The towns' other fields are read from the file
// when asked for, by the row's identity.
//
// Besides its routing name (Ville), a town is found by its commune's
// official name and by the names of the former communes it took in; each
// former commune is a town of its own here, on every code of its commune,
// named with both names: "TOURLAVILLE (CHERBOURG EN COTENTIN)". It is
// listed by a town search only, never among the towns of a code.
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

    int size() const { return int(m_cp.size()); }
    std::int32_t cp(int town) const { return m_cp[std::size_t(town)]; }
    QString ville(int town) const;
    QString departement(int town) const;
    // Whether the town is a former commune listed under its commune's code.
    bool isFormer(int town) const { return m_former[std::size_t(town)]; }
    // Any field of the town's row in Codes, by name (letter case ignored);
    // an invalid value for a field the row does not have.
    QVariant field(int town, const QString& name) const;

    // The towns one of whose names contains the text typed, letter case,
    // accents, hyphens and apostrophes ignored, "ST" and "SAINT" alike; a
    // bracketed article may be typed first ("le mont" finds "MONT (LE)").
    // Every character stands for itself. In order.
    std::vector<int> matching(const QString& typed) const;
    // The towns of a postal code, in order (no former commune).
    std::vector<int> withCode(qint64 code) const;

    // For checking an address: the towns (former communes included) any of
    // whose names is this one, compared as PostalCodeFile::comparedName
    // compares them, in order.
    std::vector<int> named(const QString& comparedName) const;
    // Whether one of the town's names is this one, compared the same way.
    bool hasName(int town, const QString& comparedName) const;
    // The routing name of the town's commune, for a former commune too.
    QString routingVille(int town) const;

    void close();

private:
    PostalCodeIndex() = default;
    std::vector<int> containing(const QByteArray& text) const;

    Database m_db;
    std::vector<qint64> m_rowid;
    std::vector<std::int32_t> m_cp;
    std::vector<bool> m_former;
    // The names shown: a routing name, or "FORMER (ROUTING)".
    QList<QString> m_villes;
    // The routing name of a former commune's commune.
    QHash<int, QString> m_routing;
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
