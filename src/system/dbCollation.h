#pragma once

#include <QStringView>

#include <cstdint>

struct UCollator;

// The one way names compare: French order, letter case ignored, accents not
// (Dupont = DUPONT, Élise sorts among the E but stays apart from Elise).
// The database orders, indexes and looks up text with it under the name
// Name, and record sets compare with the same object, so that what the
// primary key calls one name, every lookup calls one name too.
//
// An index is only in order for the version of the rules that built it:
// version() tells which one this is, so that a file can be re-indexed when
// the rules change (a newer ICU).
class dbCollation
{
public:
    static constexpr const char* Name = "envolo_fr";

    dbCollation();
    ~dbCollation();
    dbCollation(const dbCollation&) = delete;
    dbCollation& operator=(const dbCollation&) = delete;

    // False when the rules could not be loaded (no ICU data).
    bool valid() const { return m_collator != nullptr; }

    // Negative, zero or positive, as a sorts before, with or after b.
    int compare(QStringView a, QStringView b) const;
    int compareUtf8(const char* a, int aBytes, const char* b, int bBytes) const;

    // The rules' version, four bytes in one number; never 0 for valid rules.
    std::uint32_t version() const;

private:
    UCollator* m_collator = nullptr;
};
