#pragma once

#include <QList>
#include <QString>

// The rows CP.dat is made of, read and joined from its sources; every count
// and form checked on the way (a Failure says what did not fit).
namespace PostalSources {

struct Failure
{
    QString message;
};

struct Town
{
    int cp = 0;
    QString ville;       // La Poste's routing name
    QString ligne5;      // La Poste's line 5, empty for none
    QString commune;     // the official name, La Poste's where the list of communes has none
    QString codeCommune; // INSEE code
    QString departement; // the département's INSEE code
};

struct Departement
{
    int number = 0;
    QString name;
    QString code;
};

struct Sources
{
    QList<Town> towns; // in postal-code order, a code's by routing name then line 5
    QList<Departement> departements;
    QString source; // what CP.dat says it was made from
    // What each source gave, for the build's summary.
    qsizetype laposteRows = 0, laposteLigne5 = 0, joined = 0, communesAdded = 0, formerAdded = 0;

    QString summary() const;
};

// package.json with its promises, the npm packages' folder, La Poste's CSV.
Sources read(const QString& packageJson, const QString& modules, const QString& laposteCsv);

} // namespace PostalSources
