/*
 * Defines the two tables of the postal-code file and the forms its town names are compared in.
 * searchForm is the base of every form: decomposed, stripped of accents and invisible characters,
 * ligatures and apostrophes rewritten, then put in capitals. routingName builds on it;
 * comparedName takes a routing name through the bracketed article, then the arrondissement number,
 * then spelledOut, in that order.
 */
#include "core/PostalCodeFile.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace PostalCodeFile {

QString password()
{
    return QStringLiteral("730415 Rimbo");
}

TableDef codesTable()
{
    TableDef t;
    t.Name = Codes;
    t.Fields = {TableDef::CreateField(CP, dbDataType::dbLong),
                TableDef::CreateField(Ville, dbDataType::dbText, 50),
                TableDef::CreateField(Ligne5, dbDataType::dbText, 50),
                TableDef::CreateField(Commune, dbDataType::dbText, 80),
                TableDef::CreateField(CodeCommune, dbDataType::dbText, 5),
                TableDef::CreateField(CodeDepartement, dbDataType::dbText, 3)};
    // The index named after CP covers CP then Ville, so the rows of one code are ordered by name.
    Index byCode = TableDef::CreateIndex(CP);
    byCode.Fields = {CP, Ville};
    t.Indexes = {byCode};
    return t;
}

TableDef departementsTable()
{
    TableDef t;
    t.Name = Departements;
    t.Fields = {TableDef::CreateField(Code, dbDataType::dbLong),
                TableDef::CreateField(Departement, dbDataType::dbText, 80),
                TableDef::CreateField(CodeDepartement, dbDataType::dbText, 3)};
    // A primary key on CodeDepartement, so each département code can appear only once.
    Index key = TableDef::CreateIndex(QStringLiteral("PrimaryKey"));
    key.Fields = {CodeDepartement};
    key.Primary = true;
    t.Indexes = {key};
    return t;
}

QString departementOf(const QString& codeCommune)
{
    // Codes starting "97" or "98" keep three characters: "97411" gives "974", while "2A004" gives
    // "2A"; a one-character code such as "9" gives an empty string.
    const bool overseas = codeCommune.startsWith(QLatin1String("97")) || codeCommune.startsWith(QLatin1String("98"));
    const int length = overseas ? 3 : 2;
    return codeCommune.size() < length ? QString() : codeCommune.left(length);
}

QString searchForm(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    // Form D splits "é" into "e" and a combining accent, which the category test then drops, so
    // "Évry" ends as "EVRY".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        // Invisible characters a paste may bring along are no part of a name.
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Other_Format || category == QChar::Other_Control)
            continue;
        switch (c.unicode()) {
        // These ligatures have no decomposition, so they are spelled out here, already in
        // capitals.
        case u'œ': case u'Œ': plain += QLatin1String("OE"); break;
        case u'æ': case u'Æ': plain += QLatin1String("AE"); break;
        // The straight quote, the typographic apostrophe and the modifier-letter apostrophe all
        // become a space: "L'Haÿ" gives "L HAY".
        case u'\'': case u'\u2019': case u'\u02BC': plain += u' '; break;
        default: plain += c;
        }
    }
    // Capitals come last, once the accents are gone.
    return plain.toUpper();
}

bool isBlankSearch(const QString& text)
{
    const QString form = searchForm(text);
    // An empty text has no letter or digit, so it counts as blank.
    return std::none_of(form.begin(), form.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString routingName(const QString& text)
{
    // simplified trims the ends and collapses runs of spaces after hyphens become spaces:
    // "Saint--Malo " gives "SAINT MALO".
    return searchForm(text).replace(u'-', u' ').simplified();
}

QString spelledOut(const QString& text)
{
    // Splitting on single spaces keeps empty words where spaces are doubled, so the join restores
    // the spacing exactly; only whole words change, so "STEENVOORDE" stays as it is.
    QStringList words = text.split(u' ');
    for (QString& w : words) {
        if (w == QLatin1String("ST"))
            w = QStringLiteral("SAINT");
        else if (w == QLatin1String("STE"))
            w = QStringLiteral("SAINTE");
    }
    return words.join(u' ');
}

namespace {

// "PARIS 16E ARRONDISSEMENT", "LYON 1ER", "MARSEILLE 3EME": a name, then a
// number of one or two digits, perhaps an ordinal's ending and the word.
const QRegularExpression& arrondissement()
{
    // The first group must end on a non-digit, so the number is the last group of digits standing
    // alone: "PARIS 16E ARRONDISSEMENT" gives "PARIS" and "16".
    static const QRegularExpression form(QStringLiteral("^(.*\\D) (\\d{1,2}) ?(?:ER|E|EME|ME)?(?: ARRONDISSEMENT| ARR)?$"));
    return form;
}

} // namespace

QString comparedName(const QString& routing)
{
    QString name = routing;
    // Only a name holding a bracket goes through the article pattern.
    if (name.contains(u'(')) {
        // Older routing lists write an article after the name, in brackets:
        // "MONT (LE)", "ABERGEMENT DE VAREY (L )", "HAYE (LA)".
        static const QRegularExpression article(QStringLiteral("^(.*\\S)\\s*\\(\\s*(LE|LA|LES|L)\\s*\\)\\s*$"));
        if (const QRegularExpressionMatch m = article.match(name); m.hasMatch())
            name = m.captured(2) + u' ' + m.captured(1);
        name = name.simplified();
    }
    // The arrondissement pattern is tried only on names holding a digit.
    const bool digits = std::any_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); });
    if (const QRegularExpressionMatch m = digits ? arrondissement().match(name) : QRegularExpressionMatch(); m.hasMatch())
        name = m.captured(1) + u' ' + m.captured(2).rightJustified(2, u'0');
    return spelledOut(name);
}

int arrondissementOf(const QString& comparedName)
{
    // Only two digits at the very end count: "LYON 01" gives 1, and a name ending in a single
    // digit gives 0.
    static const QRegularExpression number(QStringLiteral(" (\\d\\d)$"));
    const QRegularExpressionMatch m = number.match(comparedName);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace PostalCodeFile
