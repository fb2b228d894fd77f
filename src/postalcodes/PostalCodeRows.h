#pragma once

#include "platform/IRecordset.h"
#include "platform/Recordset.h"

#include <QHash>
#include <QString>

#include <memory>

// The towns a search found, as the result list reads them: each a row of
// Codes with the name of its département beside it (the field
// "Département"), looked up by the département's INSEE code in the names
// read once from Départements. The rows themselves are read from the file
// only as they are shown.
class PostalCodeRows : public IRecordset
{
public:
    using DepartementNames = QHash<QString, QString>;

    PostalCodeRows(Recordset rows, std::shared_ptr<const DepartementNames> names);

    int RecordCount() const override { return m_rows.RecordCount(); }
    void MoveFirst() override { m_rows.MoveFirst(); }
    void MoveLast() override { m_rows.MoveLast(); }
    bool setAbsolutePosition(int row) override;
    QVariant Fields(const QString& name) const override;

private:
    Recordset m_rows;
    std::shared_ptr<const DepartementNames> m_names;
};
