#include "postalcodes/PostalCodeRows.h"

#include "core/PostalCodeFile.h"

PostalCodeRows::PostalCodeRows(Recordset rows, std::shared_ptr<const DepartementNames> names)
    : m_rows(std::move(rows)), m_names(std::move(names))
{
}

bool PostalCodeRows::setAbsolutePosition(int row)
{
    return m_rows.setAbsolutePosition(row).ok();
}

QVariant PostalCodeRows::Fields(const QString& name) const
{
    if (name.compare(PostalCodeFile::Departement, Qt::CaseInsensitive) == 0) {
        const dbResult<QVariant> code = m_rows.Fields(PostalCodeFile::CodeDepartement);
        if (!code || !m_names)
            return {};
        const auto it = m_names->constFind(code.value().toString());
        return it == m_names->constEnd() ? QVariant() : QVariant(*it);
    }
    const dbResult<QVariant> value = m_rows.Fields(name);
    return value ? value.value() : QVariant();
}
