#pragma once

#include "platform/TableDef.h"

#include <QString>

// The postal-code file CP.dat, built from La Poste's base of postal codes by
// tools/postalcodes and only ever read by the program: its password, its two
// tables and how its town names are written.
//
//   Codes           CP (whole number: 01000 is 1000), Ville (La Poste's
//                   routing name, written after the code: "ST MALO"), Ligne5
//                   (the line written above the code line for a former
//                   commune or a locality the code serves, "TOURLAVILLE" over
//                   "50110 CHERBOURG EN COTENTIN"; empty for none), Commune
//                   (the commune's official name with its accents),
//                   CodeCommune (its INSEE code, "2A004"), CodeDépartement
//                   (its département's INSEE code, "2A", "974"); rows in
//                   postal-code order, indexed by CP and Ville together.
//   Départements    Code (whole number: the département's number; 20 for both
//                   Corsican ones, as their postal codes have it),
//                   Département (its name), CodeDépartement (its INSEE code,
//                   the key the towns name it by).
//
// A town's département is the row of Départements with its CodeDépartement:
// the thousands of a postal code name no département in Corsica (20xxx)
// and overseas (97xxx), and some towns lie across a border from their code's.
namespace PostalCodeFile {

// The file ships with the program under this password.
QString password();

inline const QString Codes = QStringLiteral("Codes");
inline const QString CP = QStringLiteral("CP");
inline const QString Ville = QStringLiteral("Ville");
inline const QString Ligne5 = QStringLiteral("Ligne5");
inline const QString Commune = QStringLiteral("Commune");
inline const QString CodeCommune = QStringLiteral("CodeCommune");
inline const QString CodeDepartement = QStringLiteral("CodeDépartement");
inline const QString Departements = QStringLiteral("Départements");
inline const QString Code = QStringLiteral("Code");
inline const QString Departement = QStringLiteral("Département");

TableDef codesTable();
TableDef departementsTable();

// The INSEE code of a commune's département: its first two characters,
// three overseas (97x, 98x). Empty for a code too short to hold one.
QString departementOf(const QString& codeCommune);

// Text as it is compared with Ville: capitals without accents (Œ as OE),
// apostrophes as spaces, invisible characters (zero-width space, soft hyphen,
// byte-order mark, control characters) dropped. Spaces stay as they are.
QString searchForm(const QString& text);
// Whether a search text is blank: no letter or digit left in its search
// form (spaces, punctuation or a lone combining accent).
bool isBlankSearch(const QString& text);
// A town's name as Ville holds it: its search form with hyphens as spaces,
// one space between words and none at the ends ("Saint-Malo" -> "SAINT MALO").
QString routingName(const QString& text);
// A name in the form town names are compared in, whatever way it was
// written: its words "ST" and "STE" spelled out as "SAINT" and "SAINTE", and
// a bracketed article put first ("ABERGEMENT DE VAREY (L )" -> "L ABERGEMENT
// DE VAREY", "ST PIERRE (LE)" -> "LE SAINT PIERRE"), and a municipal
// arrondissement as La Poste numbers it ("PARIS 16E ARRONDISSEMENT",
// "PARIS 16EME" -> "PARIS 16"; "LYON 1ER" -> "LYON 01"). Takes a routing name.
QString comparedName(const QString& routing);
// Only the words "ST" and "STE" spelled out, spaces kept as they are.
QString spelledOut(const QString& text);
// The arrondissement's number of a compared name ("PARIS 16" -> 16), or 0.
int arrondissementOf(const QString& comparedName);

} // namespace PostalCodeFile
