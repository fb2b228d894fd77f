/*
 * Builds postal-code files for the tests through DBEngine, using the program's own table
 * definitions. make writes six fixed départements and the given towns, one row each, and returns
 * false at the first step that fails, which can leave a partial file behind. plant starts from a
 * one-town file made by make, then reopens it to bulk-insert generated rows through SQL.
 */
#include "PostalCodeFixture.h"

#include "core/PostalCodeFile.h"
#include "platform/DBEngine.h"
#include "system/dbConnection.h"
#include "common/TestData.h"

#include <QCoreApplication>
#include <QDir>

namespace pcf = PostalCodeFile;

namespace PostalCodeFixture {

QString builtFile()
{
    return testdata::built(QStringLiteral("CP.dat"));
}

bool make(const QString& path, const QList<Town>& towns, const QString& password)
{
    // An empty password means the program's own, so tests pass another one only to make a file the
    // search must refuse.
    dbResult<Database> created = DBEngine::CreateDatabase(path, password.isEmpty() ? pcf::password() : password);
    if (!created)
        return false;
    Database& db = created.value();
    if (!db.AppendTableDef(pcf::departementsTable()).ok() || !db.AppendTableDef(pcf::codesTable()).ok())
        return false;
    const QList<std::tuple<int, QString, QString>> departements = {
        {1, "Ain", "01"}, {27, "Eure", "27"}, {20, "Corse-du-Sud", "2A"},
        {35, "Ille-et-Vilaine", "35"}, {75, "Paris", "75"}, {974, "La Réunion", "974"}};
    dbResult<Recordset> deps = db.OpenRecordset(QStringLiteral("SELECT * FROM \"Départements\""), Recordset::dbOpenDynaset);
    if (!deps)
        return false;
    for (const auto& [number, name, code] : departements) {
        deps->AddNew();
        // Code holds the number and CodeDepartement the text; Corse-du-Sud is number 20 with code
        // 2A.
        deps->setField(pcf::Code, number);
        deps->setField(pcf::Departement, name);
        deps->setField(pcf::CodeDepartement, code);
        if (!deps->Update().ok())
            return false;
    }
    dbResult<Recordset> codes = db.OpenRecordset(QStringLiteral("SELECT * FROM Codes"), Recordset::dbOpenDynaset);
    if (!codes)
        return false;
    for (const Town& t : towns) {
        codes->AddNew();
        codes->setField(pcf::CP, t.cp);
        codes->setField(pcf::Ville, t.ville);
        // Commune takes the same text as Ville, so fixture towns have no separate official name.
        codes->setField(pcf::Commune, t.ville);
        codes->setField(pcf::CodeCommune, t.codeCommune);
        // Derived from the commune code, for example 2A004 gives 2A and 97411 gives 974, so towns
        // of these six départements join to a row written above.
        codes->setField(pcf::CodeDepartement, pcf::departementOf(t.codeCommune));
        if (!codes->Update().ok())
            return false;
    }
    return true;
}

bool plant(const QString& path, int rows, int nameLength)
{
    if (!make(path, {{35400, "SAINT MALO", "35288"}}))
        return false;
    // make keeps no handle once it returns, so the file is opened again to run raw SQL on its
    // connection.
    dbResult<Database> db = DBEngine::OpenDatabase(path, pcf::password(), false);
    if (!db)
        return false;
    // Past the field's declared size too: a file from elsewhere need not keep it.
    const dbError e = db->connection()->execute(QStringLiteral(
        "PRAGMA ignore_check_constraints = ON;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Codes (CP, Ville, Ligne5, Commune, CodeCommune, \"CodeDépartement\") "
        "SELECT 35400, 'SAINT MALO', substr(printf('L%d', i) || replace(hex(zeroblob(%2)), '0', 'X'), 1, %2), "
        "'Saint-Malo', '35288', '35' FROM n").arg(rows).arg(nameLength));
    // The script's outcome. Check constraints are switched off first so names longer than the
    // declared size get in. The recursive CTE counts i from 1 to rows, and each Ligne5 is L plus
    // i, padded with X (zeroblob's hex zeros turned into X) and cut to nameLength. For example, i
    // = 7 with length 12 gives L7XXXXXXXXXX.
    return e.ok();
}

} // namespace PostalCodeFixture
