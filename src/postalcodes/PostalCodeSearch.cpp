/*
 * Wraps a PostalCodeIndex to hand out search results as PostalCodeRows, and parses postal codes as
 * they are typed.
 */
#include "postalcodes/PostalCodeSearch.h"

#include "core/PostalCodeIndex.h"
#include "postalcodes/PostalCodeRows.h"

dbResult<PostalCodeSearch> PostalCodeSearch::open(const QString& path)
{
    dbResult<std::shared_ptr<PostalCodeIndex>> index = PostalCodeIndex::open(path);
    if (!index)
        return index.error();
    PostalCodeSearch search(index.value());
    // The same index is held twice: m_index for searching, and m_owned so that close() closes only
    // a file this object opened.
    search.m_owned = std::move(index.value());
    return search;
}

std::shared_ptr<IRecordset> PostalCodeSearch::byTown(const QString& text) const
{
    return std::make_shared<PostalCodeRows>(m_index, m_index->matching(text));
}

std::shared_ptr<IRecordset> PostalCodeSearch::byCode(qint64 code) const
{
    return std::make_shared<PostalCodeRows>(m_index, m_index->withCode(code));
}

void PostalCodeSearch::close()
{
    if (m_owned)
        m_owned->close();
}

qint64 PostalCodeSearch::readCode(const QString& text)
{
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
    };
    skipSpaces();
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    // Spaces are skipped between digits too: " - 13 100" reads the sign, then 1, 3, 1, 0, 0 and
    // gives -13100, while "13.5" stops at the dot and gives 13.
    for (skipSpaces(); i < text.size() && text[i] >= u'0' && text[i] <= u'9'; skipSpaces()) {
        // Far beyond any postal code: further digits change nothing found.
        if (value < 1'000'000'000'000LL)
            value = value * 10 + (text[i].unicode() - u'0');
        // Digits past the cap are still consumed, so parsing goes on to the first non-digit.
        ++i;
    }
    return negative ? -value : value;
}
