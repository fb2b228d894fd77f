#pragma once

#include <QString>

// What a CSV column holds, from its title, as address books and hand-made
// spreadsheets name them in English and French ("Last Name", "Prénom",
// "Business Postal Code", "Address 1 - City", "Code postal (domicile)").
namespace CsvTitles {

enum class Role {
    None,
    Honorific,
    FullName,
    FirstName,
    MiddleName,
    LastName,
    Suffix,
    Company,
    Extended, // a building, a residence: the line before the street
    Street,
    PoBox,
    PostalCode,
    City,
    Region,
    Country,
};

struct Meaning
{
    Role role = Role::None;
    // Which of a contact's addresses the column belongs to ("business",
    // "home", "other", "1", "2"...); empty for the only one.
    QString group;
    int order = 1; // "Street 2" is the second street line
};

Meaning meaning(const QString& title);
bool isKnown(const QString& title);

// Lower case, accents dropped, every run of other characters one space:
// "Pays/Région (bureau)" is "pays region bureau".
QString normalized(const QString& title);

} // namespace CsvTitles
