/*
 * Maps each role to its table and converts between a row of that table and a TextBlock. entryOf
 * reads the current row field by field. store finds a row by Nom, edits it or adds a new one,
 * writes every field and updates. When another copy of the program changed the table in the
 * meantime, store retries once after a requery.
 */
#include "addressbook/AddressStore.h"

#include <functional>

namespace AddressStore {

QString table(BlockRole role)
{
    return role == BlockRole::Recipient ? QStringLiteral("Destinataire") : QStringLiteral("Expéditeur");
}

QString query(BlockRole role)
{
    return QStringLiteral("SELECT * FROM %1 ORDER BY Nom").arg(table(role));
}

dbResult<TextBlock> entryOf(const Recordset& tbl)
{
    TextBlock block;
    // Each field name is paired with the setter that puts its value into block, so reading and
    // error handling are written once. The first unreadable field returns its error, and the
    // partly filled block is dropped.
    const struct
    {
        const char* field;
        std::function<void(const QVariant&)> take;
    } fields[] = {
        {"Adresse", [&](const QVariant& v) { block.Text = v.toString(); }},
        {"FontName", [&](const QVariant& v) { block.FontName = v.toString(); }},
        {"FontSize", [&](const QVariant& v) { block.FontSize = v.toFloat(); }},
        {"FontBold", [&](const QVariant& v) { block.FontBold = v.toLongLong() != 0; }},
        {"FontItalic", [&](const QVariant& v) { block.FontItalic = v.toLongLong() != 0; }},
        {"Alignment", [&](const QVariant& v) { block.Alignment = TextBlock::alignmentFrom(v.toLongLong()); }},
    };
    for (const auto& f : fields) {
        const dbResult<QVariant> value = tbl.Fields(QString::fromLatin1(f.field));
        if (!value)
            return value.error();
        f.take(value.value());
    }
    return block;
}

namespace {

dbError storeOnce(Recordset& tbl, const QString& name, const TextBlock& block)
{
    // FindFirst positions tbl on the name. NoMatch then chooses between AddNew for a new name and
    // Edit of the row found.
    if (const dbError e = tbl.FindFirst(QStringLiteral("Nom"), name); !e.ok())
        return e;
    if (const dbError e = tbl.NoMatch() ? tbl.AddNew() : tbl.Edit(); !e.ok())
        return e;
    const std::pair<const char*, QVariant> values[] = {
        {"Nom", name},
        {"Adresse", block.Text},
        {"FontName", block.FontName},
        {"FontSize", double(block.FontSize)},
        {"FontBold", block.FontBold},
        {"FontItalic", block.FontItalic},
        {"Alignment", int(block.Alignment)},
    };
    for (const auto& [field, value] : values)
        if (const dbError e = tbl.setField(QString::fromLatin1(field), value); !e.ok()) {
            // CancelUpdate drops the pending add or edit, so tbl is not left mid-update for a
            // retry or Close.
            tbl.CancelUpdate();
            return e;
        }
    const dbError e = tbl.Update();
    if (!e.ok())
        tbl.CancelUpdate();
    return e;
}

} // namespace

dbError store(Recordset& tbl, const QString& name, const TextBlock& block)
{
    const dbError e = storeOnce(tbl, name, block);
    // Only Duplicate and RowDeleted are retried. For example, another copy adds the same name
    // after tbl was opened, so AddNew fails as Duplicate; after Requery, FindFirst finds that row
    // and Edit overwrites it. A second failure is returned as it is.
    if (e.kind != dbError::Kind::Duplicate && e.kind != dbError::Kind::RowDeleted)
        return e;
    if (const dbError r = tbl.Requery(); !r.ok())
        return r;
    return storeOnce(tbl, name, block);
}

} // namespace AddressStore
