/*
 * Checks an address block and builds its corrected text at the same time. check runs one Checker.
 * Its constructor splits the block on LF, after turning CR LF into LF, and notes which lines are
 * not blank. run finds the country line first, then counts lines and measures their lengths. For a
 * French address it then checks punctuation and the last line's case and signs, rewriting lines in
 * m_lines as it goes, and passes the postal line to PostalLineCheck. check sorts the findings by
 * rule and gives back the lines joined by CR LF, or the block as given when nothing is
 * correctable.
 */
#include "core/AddressCheck.h"

#include "core/BlockLimits.h"
#include "core/PostalCodeFile.h"
#include "core/PostalCodeIndex.h"
#include "core/PostalLayout.h"
#include "core/PostalLineCheck.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <set>

namespace AddressCheck {

namespace {

namespace pcf = PostalCodeFile;

constexpr int kMaxLength = 38;
constexpr int kMaxLines = 6;

const QString kPunctuation = QStringLiteral(",;.:!?\"«»");

// Capitals without accents, punctuation turned to spaces; on the postal
// line hyphens and apostrophes too, as routing names are written.
QString plainCapitals(const QString& line, bool postalLine)
{
    QString plain = pcf::searchForm(line);
    for (QChar& c : plain)
        if (kPunctuation.contains(c) || (postalLine && c == u'-'))
            c = u' ';
    // simplified trims the text and collapses the spaces left by replaced signs, so a trailing
    // comma leaves no trailing space.
    return plain.simplified();
}

bool hasSigns(const QString& line)
{
    // The typographic apostrophes count as well as the plain one.
    return std::any_of(line.begin(), line.end(),
                       [](QChar c) { return c == u'-' || c == u'\'' || c == u'\u2019' || c == u'\u02BC'; });
}

class Checker
{
public:
    Checker(const QString& block, const PostalCodeIndex* towns) : m_towns(towns)
    {
        // A line's index is its place in the whole block, blank lines included, and findings
        // number lines as index + 1. m_used lists the indexes of the non-blank lines, in order.
        m_lines = QString(block).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            if (!m_lines[i].trimmed().isEmpty())
                m_used << int(i);
    }

    Result run(int alignment)
    {
        // A blank block gives no findings.
        if (m_used.isEmpty())
            return {{}, joined()};
        // country runs first because it may drop a "France" line from m_used, which changes the
        // count below and which line is last.
        const bool foreign = country();
        const int max = m_countryLine ? kMaxLines + 1 : kMaxLines;
        // The France line removed by country still counts toward the limit, and it raises the
        // limit to 7. For example, 7 lines of address plus "FRANCE" gives 8 > 7.
        const int count = int(m_used.size()) + (m_franceLine >= 0 ? 1 : 0);
        if (count > max)
            add(Rule::TooManyLines, 0, QStringLiteral("L'adresse a %1 lignes : %2 au plus.").arg(count).arg(max));
        for (const int i : m_used)
            // Characters as a reader counts them (an emoji, an accent typed apart: one).
            if (const int length = BlockLimits::length(m_lines[i].trimmed()); length > kMaxLength)
                add(Rule::LineTooLong, i + 1,
                    QStringLiteral("La ligne %1 de l'adresse a %2 caractères : %3 au plus.").arg(i + 1).arg(length).arg(kMaxLength));
        // country may have removed the only line, hence the emptiness check. Foreign addresses get
        // no French checks.
        if (!foreign && !m_used.isEmpty())
            french();
        if (alignment != 0)
            add(Rule::NotLeftAligned, 0, QStringLiteral("L'adresse doit être alignée à gauche."));
        return {m_findings, joined()};
    }

private:
    // Finds the country line; whether the address goes abroad.
    bool country()
    {
        const int last = m_used.last();
        // Only the last non-blank line is tested for France. It is cleared and dropped, so the
        // line above it becomes the postal line, and joined leaves it out.
        if (PostalLayout::isFranceLine(m_lines[last])) {
            add(Rule::FranceNamed, last + 1, QStringLiteral("Une adresse en France ne nomme pas le pays."), true);
            m_franceLine = last;
            m_countryLine = true;
            m_lines[last].clear();
            m_used.removeLast();
            return false;
        }
        if (PostalLayout::isForeignCountryLine(m_lines[last])) {
            m_countryLine = true;
            return true;
        }
        // A foreign country found elsewhere is reported once, for the first such line, and still
        // makes the address foreign.
        for (const int i : m_used)
            if (PostalLayout::isForeignCountryLine(m_lines[i])) {
                add(Rule::CountryNotLast, i + 1,
                    QStringLiteral("Le pays (%1) s'écrit sur la dernière ligne.").arg(m_lines[i].trimmed()));
                m_countryLine = true;
                return true;
            }
        return false;
    }

    void french()
    {
        // The addressee's line ("M. Jean Dupont") is never one of them.
        const qsizetype lastThree = std::max<qsizetype>(1, m_used.size() - 3);
        bool capitals = false;
        for (qsizetype k = lastThree; k < m_used.size(); ++k) {
            const QString& line = m_lines[m_used[k]];
            // Only the first line with punctuation gets a finding, but any punctuation causes all
            // of these lines to be rewritten below.
            if (std::any_of(line.begin(), line.end(), [](QChar c) { return kPunctuation.contains(c); })) {
                add(Rule::Punctuation, m_used[k] + 1,
                    QStringLiteral("La ligne %1 de l'adresse a une ponctuation : aucune sur les trois dernières.")
                        .arg(m_used[k] + 1),
                    true);
                capitals = true;
                break;
            }
        }
        const int postal = m_used.last();
        const QString line = m_lines[postal].trimmed();
        const bool lowerOrAccent = std::any_of(line.begin(), line.end(), [](QChar c) {
            // A capital with an accent, such as É, counts as well as a lowercase letter.
            return c.isLower() || (c.isLetter() && c.unicode() > 0x7F);
        });
        const bool signs = hasSigns(line);
        // When the case is wrong, signs get no finding of their own: the rewrite of all three
        // lines below removes hyphens from the postal line too. Signs alone rewrite only the
        // postal line.
        if (lowerOrAccent) {
            add(Rule::LastLineCase, postal + 1, QStringLiteral("La dernière ligne s'écrit en capitales, sans accents."), true);
            capitals = true;
        } else if (signs) {
            add(Rule::LastLineSigns, postal + 1,
                QStringLiteral("La dernière ligne s'écrit sans trait d'union ni apostrophe."), true);
            m_lines[postal] = plainCapitals(m_lines[postal], true);
        }
        if (capitals)
            for (qsizetype k = lastThree; k < m_used.size(); ++k)
                m_lines[m_used[k]] = plainCapitals(m_lines[m_used[k]], m_used[k] == postal);
        const int max = m_countryLine ? kMaxLines + 1 : kMaxLines;
        // line is the postal line as trimmed before any rewrite; the flag tells whether it was
        // rewritten.
        PostalLineCheck(m_lines, m_used, line, capitals || signs, max, m_towns, m_findings).run();
    }

    void add(Rule rule, int line, const QString& text, bool correctable = false)
    {
        // Findings of one rule keep this order, because the sort in check is stable.
        m_findings << Finding{rule, line, text, correctable};
    }

    QString joined() const
    {
        // Blank lines are kept; only the cleared France line is removed.
        QStringList kept = m_lines;
        if (m_franceLine >= 0)
            kept.removeAt(m_franceLine);
        return kept.join(QStringLiteral("\r\n"));
    }

    const PostalCodeIndex* m_towns;
    QStringList m_lines;
    QList<int> m_used;
    QList<Finding> m_findings;
    int m_franceLine = -1;
    bool m_countryLine = false;
};

} // namespace

Result check(const QString& block, int alignment, const PostalCodeIndex* towns)
{
    Result r = Checker(block, towns).run(alignment);
    // Sorting by the enum's order puts findings in Rule's order, and keeps each rule's findings in
    // the order they were found.
    std::stable_sort(r.findings.begin(), r.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.rule < b.rule; });
    // Untouched lines keep their own breaks: a block with nothing to
    // correct comes back as it was given.
    if (std::none_of(r.findings.begin(), r.findings.end(), [](const Finding& f) { return f.correctable; }))
        r.corrected = block;
    return r;
}

QString ruleTitle(Rule rule)
{
    switch (rule) {
    case Rule::NoPostalCode: return QStringLiteral("dernière ligne sans code postal en tête");
    case Rule::UnknownCode: return QStringLiteral("code postal qui n'existe pas");
    case Rule::TownNotServed: return QStringLiteral("localité que le code ne dessert pas");
    case Rule::Line5Code: return QStringLiteral("ligne 5 d'un autre code");
    case Rule::TooManyLines: return QStringLiteral("trop de lignes");
    case Rule::LineTooLong: return QStringLiteral("ligne de plus de 38 caractères");
    case Rule::CountryNotLast: return QStringLiteral("pays ailleurs qu'en dernière ligne");
    case Rule::FranceNamed: return QStringLiteral("« France » nommé");
    case Rule::RoutingName: return QStringLiteral("localité à écrire sous son nom d'acheminement");
    case Rule::LastLineCase: return QStringLiteral("dernière ligne hors capitales sans accents");
    case Rule::LastLineSigns: return QStringLiteral("trait d'union ou apostrophe en dernière ligne");
    case Rule::Punctuation: return QStringLiteral("ponctuation sur les trois dernières lignes");
    case Rule::NotLeftAligned: return QStringLiteral("adresse non alignée à gauche");
    }
    // Every Rule has a case, so this is reached only for a value outside the enum.
    return {};
}

QString withPostalLine(const QString& block, const QString& line, const PostalCodeIndex* towns)
{
    QStringList lines = QString(block).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // Trailing blank lines are dropped, so the last line is the last one with text.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // Five digits at the start, followed by a space or the end: "354001 X" and "35400A" do not
    // match.
    static const QRegularExpression postal(QStringLiteral("^\\s*(\\d{5})(\\s|$)"));
    const QRegularExpressionMatch m = lines.isEmpty() ? QRegularExpressionMatch() : postal.match(lines.last());
    if (m.hasMatch()) {
        lines.removeLast();
        // The line 5 of the code line replaced goes with it.
        if (towns && lines.size() >= 2) {
            const QString above = pcf::comparedName(pcf::routingName(lines.last()));
            for (const int t : towns->withCode(m.captured(1).toInt()))
                if (towns->hasLigne5(t) && pcf::comparedName(towns->ligne5(t)) == above) {
                    lines.removeLast();
                    break;
                }
        }
    }
    lines << QString(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace AddressCheck
