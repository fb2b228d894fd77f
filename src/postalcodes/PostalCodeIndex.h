#pragma once

#include "platform/Database.h"
#include "system/dbResult.h"
#include "system/dbStatement.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

// The towns of the postal-code file, read once when it is opened and held
// in memory in postal-code order (a code's towns by name): the postal code,
// the name as Ville holds it and the département's name of each, which is
// all a search compares and all a result list shows. Searching them costs no
// query, so that a search over all 35,000 towns answers in well under the
// time between two keys typed. The towns' other fields are read from the
// file when asked for, by the row's identity.
class PostalCodeIndex
{
public:
    // Reads the towns of an open postal-code file; the index keeps the file
    // open for their other fields.
    static dbResult<std::shared_ptr<PostalCodeIndex>> load(Database db);

    int size() const { return int(m_cp.size()); }
    std::int32_t cp(int town) const { return m_cp[std::size_t(town)]; }
    QString ville(int town) const;
    QString departement(int town) const;
    // Any field of the town's row in Codes, by name (letter case ignored);
    // an invalid value for a field the row does not have.
    QVariant field(int town, const QString& name) const;

    // The towns whose Ville contains these UTF-8 bytes, in order.
    std::vector<int> containing(const QByteArray& text) const;
    // The towns of a postal code, in order.
    std::vector<int> withCode(qint64 code) const;

    void close();

private:
    PostalCodeIndex() = default;

    Database m_db;
    std::vector<qint64> m_rowid;
    std::vector<std::int32_t> m_cp;
    // Every Ville, one after the other, each followed by a NUL; town i's
    // starts at m_villeAt[i].
    QByteArray m_villes;
    std::vector<std::int32_t> m_villeAt;
    std::vector<std::int32_t> m_departement; // index into m_departementNames, -1 for none
    QList<QString> m_departementNames;
    mutable dbStatement m_row;
};
