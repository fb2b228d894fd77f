#pragma once

#include "core/CsvTable.h"
#include "core/EnvoloSettings.h"
#include "core/SeriesRecipient.h"

#include <QList>
#include <QString>

#include <optional>

// Which columns of a CSV file make up an address: an ordered list of address
// lines, each made of one or more columns joined by a space (the postal code
// and the town make one line: "75011 PARIS").
class CsvMapping
{
public:
    using Line = QList<int>; // column indexes, from 0
    // The most lines an address is made of.
    static constexpr int MaxLines = 30;

    CsvMapping() = default;
    explicit CsvMapping(QList<Line> lines) : m_lines(std::move(lines)) {}

    const QList<Line>& lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    // Every line names at least one column, every column is below count and
    // on one line only, and there are no more lines than columns, nor than
    // MaxLines: what the window lets the user choose.
    bool fits(int columnCount) const;

    // A row's address, by SeriesRecipient::addressText's rules: empty fields
    // and empty lines are left out. Where the titles of the table name the
    // postal code, the town, the region and the country, the town's line is
    // laid out by the row's country (PostalLayout); an address in France
    // keeps the line as mapped, without the region.
    QString addressOf(const CsvTable::Row& row, const CsvTable& table) const;
    // One recipient per row, the titles row left out, and rows with no
    // postal address (a locality with a postal code or a street, as the
    // titles tell; without them, SeriesRecipient::looksPostal), which are
    // named in skipped ("ligne 4 (Jean Dupont)").
    QList<SeriesRecipient> recipients(const CsvTable& table, QStringList* skipped = nullptr) const;

    // The lines the titles name (name, company, street, postal code, town
    // and region, country) of the address filled in most often, by its parts
    // (its formatted column only when no row fills them); without titles,
    // every column on a line of its own.
    static CsvMapping guess(const CsvTable& table);

    // As kept in the settings file: lines separated by ';', a line's columns
    // by spaces ("0 1;3;5 6").
    QString toText() const;
    static std::optional<CsvMapping> fromText(const QString& text);

    // The mapping last chosen, when it was chosen for a file with the same
    // columns (the same titles, or as many columns when there are none) and
    // fits it; a mapping that does not (a settings file edited by hand) is
    // ignored.
    static std::optional<CsvMapping> remembered(const EnvoloSettings& settings, const CsvTable& table);
    EnvoloSettings::Error remember(EnvoloSettings& settings, const CsvTable& table) const;

    bool operator==(const CsvMapping&) const = default;

private:
    QList<Line> m_lines;
};
