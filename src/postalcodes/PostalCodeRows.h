#pragma once

#include "platform/IRecordset.h"

#include <memory>
#include <vector>

class PostalCodeIndex;

// The towns a search found, as the result list reads them: the fields of
// their rows in Codes and, as the field "Département", the name of their
// département; as "Acheminement", the routing name an address ends with,
// and as "Ligne5" the line 5 above it (empty for none). Kept as the towns' places in the index, in postal-code order.
class PostalCodeRows : public IRecordset
{
public:
    PostalCodeRows(std::shared_ptr<const PostalCodeIndex> index, std::vector<int> towns);

    int RecordCount() const override { return int(m_towns.size()); }
    void MoveFirst() override { m_current = m_towns.empty() ? -1 : 0; }
    void MoveLast() override { m_current = int(m_towns.size()) - 1; }
    bool setAbsolutePosition(int row) override;
    QVariant Fields(const QString& name) const override;

    static inline const QString Acheminement = QStringLiteral("Acheminement");

private:
    std::shared_ptr<const PostalCodeIndex> m_index;
    std::vector<int> m_towns;
    int m_current = -1;
};
