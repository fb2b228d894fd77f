#include "core/CsvMapping.h"

#include "core/CsvTitles.h"

#include <QSet>

#include <algorithm>

namespace {

using CsvTitles::Role;

// Rows past the titles with something in at least one of the columns.
qsizetype filledRows(const CsvTable& table, const CsvMapping::Line& columns)
{
    qsizetype filled = 0;
    for (qsizetype r = table.hasTitles ? 1 : 0; r < table.rows.size(); ++r)
        filled += std::any_of(columns.begin(), columns.end(), [&](int c) {
            return !CsvTable::field(table.rows.at(r), c).trimmed().isEmpty();
        });
    return filled;
}

class Titles
{
public:
    explicit Titles(const QStringList& titles)
    {
        for (const QString& t : titles)
            m_meanings << CsvTitles::meaning(t);
    }

    // The first column of that role (and group, and order); -1 when none.
    int column(Role role, const QString& group = QString(), int order = 1) const
    {
        for (qsizetype c = 0; c < m_meanings.size(); ++c) {
            const CsvTitles::Meaning& m = m_meanings.at(c);
            if (m.role == role && m.group == group && m.order == order)
                return int(c);
        }
        return -1;
    }
    // Every column of that role and group, in order.
    CsvMapping::Line columns(Role role, const QString& group) const
    {
        QList<std::pair<int, int>> found; // order, column
        for (qsizetype c = 0; c < m_meanings.size(); ++c)
            if (m_meanings.at(c).role == role && m_meanings.at(c).group == group)
                found.append({m_meanings.at(c).order, int(c)});
        std::stable_sort(found.begin(), found.end());
        CsvMapping::Line line;
        for (const auto& f : found)
            line << f.second;
        return line;
    }
    QStringList addressGroups() const
    {
        QStringList groups;
        for (const CsvTitles::Meaning& m : m_meanings)
            if (m.role >= Role::Extended && !groups.contains(m.group))
                groups << m.group;
        return groups;
    }

private:
    QList<CsvTitles::Meaning> m_meanings;
};

CsvMapping::Line nameLine(const CsvTable& table, const Titles& titles)
{
    CsvMapping::Line parts;
    for (const Role role : {Role::Honorific, Role::FirstName, Role::MiddleName, Role::LastName, Role::Suffix})
        if (const int c = titles.column(role); c >= 0)
            parts << c;
    const int full = titles.column(Role::FullName);
    if (full < 0)
        return parts;
    // Both kinds: the one filled in more often, the parts when even.
    const bool hasParts = titles.column(Role::FirstName) >= 0 || titles.column(Role::LastName) >= 0;
    if (!hasParts || filledRows(table, {full}) > filledRows(table, parts))
        return {full};
    return parts;
}

QList<CsvMapping::Line> addressLines(const CsvTable& table, const Titles& titles)
{
    // The address filled in most often (Outlook has a business, a home and
    // another one).
    QString best;
    qsizetype bestFilled = -1;
    for (const QString& group : titles.addressGroups()) {
        CsvMapping::Line main = titles.columns(Role::Street, group);
        main << titles.columns(Role::City, group) << titles.columns(Role::PostalCode, group);
        const qsizetype filled = filledRows(table, main);
        if (filled > bestFilled) {
            best = group;
            bestFilled = filled;
        }
    }
    QList<CsvMapping::Line> lines;
    if (bestFilled < 0)
        return lines;
    for (const Role role : {Role::Extended, Role::Street, Role::PoBox})
        for (const int c : titles.columns(role, best))
            lines << CsvMapping::Line{c};
    CsvMapping::Line town = titles.columns(Role::PostalCode, best);
    town << titles.columns(Role::City, best);
    if (!town.isEmpty())
        lines << town;
    if (const int country = titles.column(Role::Country, best); country >= 0)
        lines << CsvMapping::Line{country};
    return lines;
}

} // namespace

bool CsvMapping::fits(int columnCount) const
{
    if (m_lines.isEmpty() || m_lines.size() > std::min(columnCount, MaxLines))
        return false;
    QSet<int> used;
    for (const Line& line : m_lines) {
        if (line.isEmpty())
            return false;
        for (const int c : line) {
            if (c < 0 || c >= columnCount || used.contains(c))
                return false;
            used.insert(c);
        }
    }
    return true;
}

QString CsvMapping::addressOf(const CsvTable::Row& row) const
{
    QStringList lines;
    for (const Line& line : m_lines) {
        QStringList parts;
        for (const int c : line) {
            const QString f = CsvTable::field(row, c).trimmed();
            if (!f.isEmpty())
                parts << f;
        }
        lines << parts.join(QLatin1Char(' '));
    }
    return SeriesRecipient::addressText(lines);
}

QList<SeriesRecipient> CsvMapping::recipients(const CsvTable& table, int* skipped) const
{
    QList<SeriesRecipient> out;
    int left = 0;
    for (qsizetype r = table.hasTitles ? 1 : 0; r < table.rows.size(); ++r) {
        const CsvTable::Row& row = table.rows.at(r);
        QString text = addressOf(row);
        if (!text.contains(QLatin1String("\r\n"))) {
            ++left;
            continue;
        }
        const bool tooLong = text.count(QLatin1String("\r\n")) >= SeriesRecipient::MaxAddressLines;
        out << SeriesRecipient{std::move(text), QStringLiteral("ligne %1").arg(row.line), row.line};
        // Past a limit the whole file is refused (SeriesRecipient::checkLimits):
        // the rows after it are not worth making into addresses.
        if (tooLong || out.size() > SeriesRecipient::MaxRecipients)
            break;
    }
    if (skipped)
        *skipped = left;
    return out;
}

CsvMapping CsvMapping::guess(const CsvTable& table)
{
    QList<Line> lines;
    if (table.hasTitles && !table.rows.isEmpty()) {
        const Titles titles(table.rows.first().fields());
        if (const Line name = nameLine(table, titles); !name.isEmpty())
            lines << name;
        if (const int company = titles.column(Role::Company); company >= 0)
            lines << Line{company};
        lines << addressLines(table, titles);
    }
    if (lines.isEmpty())
        for (int c = 0; c < table.columnCount(); ++c)
            lines << Line{c};
    return CsvMapping(lines);
}

QString CsvMapping::toText() const
{
    QStringList lines;
    for (const Line& line : m_lines) {
        QStringList columns;
        for (const int c : line)
            columns << QString::number(c);
        lines << columns.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char(';'));
}

std::optional<CsvMapping> CsvMapping::fromText(const QString& text)
{
    QList<Line> lines;
    for (const QString& lineText : text.split(QLatin1Char(';'))) {
        Line line;
        for (const QString& column : lineText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int c = column.toInt(&ok);
            if (!ok || c < 0)
                return std::nullopt;
            line << c;
        }
        if (line.isEmpty())
            return std::nullopt;
        lines << line;
    }
    return CsvMapping(lines);
}

std::optional<CsvMapping> CsvMapping::remembered(const EnvoloSettings& settings, const CsvTable& table)
{
    const EnvoloSettings::SeriesColumns kept = settings.seriesColumns();
    if (kept.titles != table.columnNames())
        return std::nullopt;
    const auto mapping = fromText(kept.columns);
    if (!mapping || !mapping->fits(table.columnCount()))
        return std::nullopt;
    return mapping;
}

EnvoloSettings::Error CsvMapping::remember(EnvoloSettings& settings, const CsvTable& table) const
{
    return settings.setSeriesColumns({toText(), table.columnNames()});
}
