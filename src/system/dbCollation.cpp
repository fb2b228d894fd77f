#include "system/dbCollation.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>

dbCollation::dbCollation()
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("fr", &status);
    if (U_FAILURE(status)) {
        ucol_close(collator);
        return;
    }
    // Secondary strength: base letters and accents count, letter case does not.
    ucol_setStrength(collator, UCOL_SECONDARY);
    // A letter typed with a combining accent is the same name as the composed one.
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    if (U_FAILURE(status)) {
        ucol_close(collator);
        return;
    }
    m_collator = collator;
}

dbCollation::~dbCollation()
{
    ucol_close(m_collator);
}

int dbCollation::compare(QStringView a, QStringView b) const
{
    const UCollationResult r = ucol_strcoll(m_collator, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                                            reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

int dbCollation::compareUtf8(const char* a, int aBytes, const char* b, int bBytes) const
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(m_collator, a, aBytes, b, bBytes, &status);
    if (U_FAILURE(status)) {
        // Not UTF-8: the bytes' order, so that the order stays total.
        if (const int n = std::memcmp(a, b, std::size_t(std::min(aBytes, bBytes))); n != 0)
            return n < 0 ? -1 : 1;
        return aBytes < bBytes ? -1 : aBytes > bBytes ? 1 : 0;
    }
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

std::uint32_t dbCollation::version() const
{
    UVersionInfo v{};
    ucol_getVersion(m_collator, v);
    return std::uint32_t(v[0]) << 24 | std::uint32_t(v[1]) << 16 | std::uint32_t(v[2]) << 8 | std::uint32_t(v[3]);
}
