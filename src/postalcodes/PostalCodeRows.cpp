/*
 * Presents a list of town positions as a record set over a shared PostalCodeIndex. The cursor
 * m_current picks the town, and Fields reads that town's values by name, ignoring letter case.
 */
#include "postalcodes/PostalCodeRows.h"

#include "core/PostalCodeFile.h"
#include "core/PostalCodeIndex.h"

namespace pcf = PostalCodeFile;

PostalCodeRows::PostalCodeRows(std::shared_ptr<const PostalCodeIndex> index, std::vector<int> towns)
    : m_index(std::move(index)), m_towns(std::move(towns)), m_current(m_towns.empty() ? -1 : 0)
{
}

bool PostalCodeRows::setAbsolutePosition(int row)
{
    // An out-of-range row returns false and leaves the cursor where it was.
    if (row < 0 || row >= RecordCount())
        return false;
    m_current = row;
    return true;
}

QVariant PostalCodeRows::Fields(const QString& name) const
{
    if (m_current < 0 || m_current >= RecordCount())
        return {};
    const int town = m_towns[std::size_t(m_current)];
    // CP, Ville and Département come from the index's in-memory arrays. Any name not matched here
    // is read from the town's row in Codes through field().
    if (name.compare(pcf::CP, Qt::CaseInsensitive) == 0)
        return m_index->cp(town);
    if (name.compare(pcf::Ville, Qt::CaseInsensitive) == 0)
        return m_index->ville(town);
    if (name.compare(pcf::Departement, Qt::CaseInsensitive) == 0)
        return m_index->departement(town);
    if (name.compare(pcf::Ligne5, Qt::CaseInsensitive) == 0)
        return m_index->ligne5(town);
    if (name.compare(Acheminement, Qt::CaseInsensitive) == 0)
        return m_index->routingVille(town);
    return m_index->field(town, name);
}
