#pragma once

#include <QString>

// What a CSV column holds, from its title, as address books, mailing lists
// and hand-made spreadsheets name them in English, French and German ("Last
// Name", "Prénom", "Business Postal Code", "Address 1 - City", "Home
// ZipCode", "Code postal (domicile)", "Postleitzahl geschäftlich",
// "Bureau distributeur").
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
    Formatted, // the whole address in one field, as the address book shows it
    Street,
    Hamlet, // a "lieu-dit": the line after the street
    PoBox,
    PostalCode,
    City,
    PostTown, // the distributing office, when it is not the town itself
    Cedex,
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
    // A street titled "Address" ("Home Address"): the first street line in
    // a file whose street columns are all titled so (Thunderbird), the
    // formatted address in one that also has "Street" columns (Outlook's
    // layout as Google writes it).
    bool addressWord = false;
};

Meaning meaning(const QString& title);
bool isKnown(const QString& title);

// Lower case, accents dropped, every run of other characters one space:
// "Pays/Région (bureau)" is "pays region bureau".
QString normalized(const QString& title);

} // namespace CsvTitles
