#pragma once

#include <QList>
#include <QString>

class PostalCodeIndex;

// An address checked against La Poste's norm for French addresses: at most
// 6 lines (7 with a country), at most 38 characters a line (as a reader
// counts them), no punctuation on the last three lines, the last line
// "postal code + LOCALITY" in capitals without accents, hyphens or
// apostrophes, a town the code serves, a line 5 above it that goes with the
// code, the block aligned left, no country on a French address and a foreign
// country on the last line.
//
// A code followed by "CEDEX" is a CEDEX code, which the postal-code file
// does not list: neither it nor its town is looked up. An address whose
// last line names a foreign country gets only the line count and length
// checks. Without the postal-code file (not loaded yet, or missing) the
// code and the town are not looked up either.
//
// The one place every window and envolo-serie check an address; checking
// one costs no query (the towns are held in memory by PostalCodeIndex).
namespace AddressCheck {

// In the order findings are given: what keeps a letter from arriving first.
enum class Rule {
    NoPostalCode,
    UnknownCode,
    TownNotServed,
    Line5Code,
    TooManyLines,
    LineTooLong,
    CountryNotLast,
    FranceNamed,
    RoutingName,
    LastLineCase,
    LastLineSigns,
    Punctuation,
    NotLeftAligned,
};

struct Finding
{
    Rule rule;
    int line = 0; // 1-based, counting every line of the block; 0 for the whole block
    QString text; // one short French sentence
    bool correctable = false;
};

struct Result
{
    QList<Finding> findings;
    // The block as a correction leaves it: the same text when nothing can
    // be corrected without guessing.
    QString corrected;

    bool follows() const { return findings.isEmpty(); }
    bool canCorrect(const QString& block) const { return corrected != block; }
};

// What a rule is about, in a few French words, for a count of addresses
// ("dernière ligne hors capitales sans accents").
QString ruleTitle(Rule rule);

// The block's lines are separated by CR LF (LF alone is taken too);
// alignment as TextBlock has it (0 left). towns may be null.
Result check(const QString& block, int alignment, const PostalCodeIndex* towns);

// What a correction changes, at most: the last three lines in capitals
// without accents or punctuation, the last line without hyphens or
// apostrophes and with its code first, the routing name for a town that goes
// with its code (its line 5 above it), "France" or "FR" removed, the code for
// a town written without one, or with one that does not exist, where the name
// leaves no choice (PostalLineCheck). A code that exists is never replaced.
// The line count, the length of a line and the alignment are left to the
// user, as is a town or code that could be several.
inline QString corrected(const QString& block, const PostalCodeIndex* towns)
{
    return check(block, 0, towns).corrected;
}

// The block with a postal line ("35400 ST MALO", or a line 5 and a postal
// line, "TOURLAVILLE\r\n50110 CHERBOURG EN COTENTIN") put in: in place of its
// last line when that line starts with a five-digit code (and of the line 5
// above it, when towns are given and know it as that code's), else after it.
QString withPostalLine(const QString& block, const QString& line, const PostalCodeIndex* towns = nullptr);

} // namespace AddressCheck
