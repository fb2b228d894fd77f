#pragma once

#include <QString>
#include <QStringList>

// The last lines of an address as the destination country writes them: the
// locality, its region and postal code in that country's order, then the
// country's name in capitals. A letter posted in France names only a
// foreign country.
namespace PostalLayout {

// "France", "FR", "République française"; an empty country is France too.
bool isFrance(const QString& country);

// Whether a whole line of an address names a country other than France by
// its name ("ALLEMAGNE", "Germany", "États-Unis", "USA", "Royaume-Uni"),
// not by a code of two letters, which a line holds for other reasons.
bool isForeignCountryLine(const QString& line);
// Whether a whole line names France ("FRANCE", "FR", "République française").
bool isFranceLine(const QString& line);

// The lines after the street. The countries users write to most have their
// own order: "Raleigh NC 27613-3502" (United States, Canada, Australia),
// "London" then "SW1A 1AA" (United Kingdom), "00184 Roma RM" (Italy),
// "28014 Madrid (Madrid)" (Spain, the province when it is not the town),
// "10115 Berlin" (Germany, Belgium, Switzerland, the Netherlands, Austria,
// Luxembourg: no region). Elsewhere "code town", with the region on the line
// below. A country given by its code is written by its French name.
QStringList lastLines(const QString& postalCode, const QString& town, const QString& region,
                      const QString& country);

} // namespace PostalLayout
