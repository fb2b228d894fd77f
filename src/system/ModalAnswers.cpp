#include "system/ModalAnswers.h"

#include <algorithm>
#include <map>

struct ModalAnswers::Registry
{
    struct Entry
    {
        QString kind;
        std::unique_ptr<Slot> slot;
    };
    // Keyed by type rather than by name, so that two windows that happen to
    // share a kind name still keep their answers apart.
    std::map<std::type_index, Entry> entries;
};

ModalAnswers::Registry& ModalAnswers::registry()
{
    static Registry r;
    return r;
}

ModalAnswers::Slot& ModalAnswers::slot(std::type_index type, const char* kind, std::unique_ptr<Slot> (*make)())
{
    auto& entries = registry().entries;
    auto it = entries.find(type);
    if (it == entries.end())
        it = entries.emplace(type, Registry::Entry{QString::fromUtf8(kind), make()}).first;
    return *it->second.slot;
}

QList<ModalAnswers::Unused> ModalAnswers::unused()
{
    QList<Unused> list;
    for (const auto& [type, entry] : registry().entries)
        if (const int count = entry.slot->queuedCount(); count > 0)
            list.append(Unused{entry.kind, count});
    // The map's order follows the types, which differs between builds; reports read better by name.
    std::sort(list.begin(), list.end(), [](const Unused& a, const Unused& b) { return a.kind < b.kind; });
    return list;
}

void ModalAnswers::reset()
{
    registry().entries.clear();
}
