#pragma once

#include <QList>
#include <QString>

// Postal-code files for tests: the one the build made from the national
// base, and small ones made here with the same tables.
namespace PostalCodeFixture {

struct Town
{
    int cp = 0;
    QString ville;
    QString codeCommune; // its first characters name the département
};

// The CP.dat of the build's program folder.
QString builtFile();

// A CP.dat at path with these towns, under the password given (the
// program's by default), and the départements 01, 27, 2A, 35, 75 and 974.
bool make(const QString& path, const QList<Town>& towns, const QString& password = QString());

// A CP.dat at path with SAINT MALO (35400) and, planted beside it, rows more
// rows of the same commune, each a locality (line 5) whose name has
// nameLength characters.
bool plant(const QString& path, int rows, int nameLength = 12);

} // namespace PostalCodeFixture
