#include "core/PostalLineCheck.h"

#include "core/PostalCodeFile.h"
#include "core/PostalCodeIndex.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

namespace pcf = PostalCodeFile;
using AddressCheck::Rule;

QString code5(int code)
{
    return QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0'));
}

QString joinedCodes(const std::set<int>& codes)
{
    QStringList list;
    for (const int c : codes)
        list << code5(c);
    return list.join(QStringLiteral(", "));
}

// The part of France a code belongs to, as its first digits tell: the
// département (two digits), or the overseas one (three).
int areaOf(int code)
{
    return code >= 97000 ? code / 100 : code / 1000;
}

} // namespace

PostalLineCheck::PostalLineCheck(QStringList& lines, const QList<int>& used, const QString& written, bool rewrite,
                                 int maxLines, const PostalCodeIndex* towns, QList<AddressCheck::Finding>& findings)
    : m_lines(lines), m_used(used), m_at(used.last()), m_written(written.trimmed()), m_rewrite(rewrite),
      m_maxLines(maxLines), m_towns(towns), m_findings(findings)
{
}

void PostalLineCheck::run()
{
    static const QRegularExpression codeFirst(QStringLiteral("^(\\d{5})(?:\\s+(.*\\S))?\\s*$"));
    static const QRegularExpression codeLast(QStringLiteral("^(.*\\D)\\s+(\\d{5})$"));
    static const QRegularExpression cedex(QStringLiteral("\\bCEDEX\\b"), QRegularExpression::CaseInsensitiveOption);
    m_town = m_written;
    if (const QRegularExpressionMatch m = codeFirst.match(m_written); m.hasMatch()) {
        m_code = m.captured(1).toInt();
        m_town = m.captured(2);
    } else if (const QRegularExpressionMatch last = codeLast.match(m_written); last.hasMatch() && m_towns) {
        // "LA ROCHE SUR YON 85000": only the order is wrong, when what comes
        // before the code is a town's name ("BP 35000" is not).
        const QString town = last.captured(1).trimmed();
        if (!m_towns->named(pcf::comparedName(pcf::routingName(town))).empty()) {
            m_code = last.captured(2).toInt();
            m_town = town;
            m_rewrite = true;
            const QString turned = code5(m_code) + u' ' + pcf::routingName(m_town);
            add(Rule::NoPostalCode, QStringLiteral("Le code postal s'écrit avant la localité : %1.").arg(turned), true);
            m_lines[m_at] = turned;
        }
    }
    // A CEDEX code is a firm's own, which La Poste's base does not list.
    if (m_code >= 0 && cedex.match(m_town).hasMatch())
        return;
    m_name = pcf::comparedName(pcf::routingName(m_town));
    if (!m_towns || m_name.isEmpty()) {
        if (m_code < 0)
            add(Rule::NoPostalCode, QStringLiteral("La dernière ligne ne commence pas par un code postal."));
        return;
    }
    m_named = m_towns->named(m_name);
    if (m_code < 0)
        return noCode();
    const std::vector<int> ofCode = m_towns->withCode(m_code);
    if (ofCode.empty())
        return unknownCode();
    std::vector<int> here;
    std::copy_if(m_named.begin(), m_named.end(), std::back_inserter(here), [&](int t) { return m_towns->cp(t) == m_code; });
    if (here.empty())
        notServed(ofCode);
    else
        served(here);
    line5(ofCode);
}

// The town that a name leaves no choice about, or -1: one commune, one code
// (for an arrondissement, the code that ends with its number).
int PostalLineCheck::choose(const std::vector<int>& towns) const
{
    std::set<int> communes, codes;
    for (const int t : towns) {
        communes.insert(m_towns->commune(t) < 0 ? -1 - t : m_towns->commune(t));
        codes.insert(m_towns->cp(t));
    }
    if (communes.size() != 1)
        return -1;
    int code = codes.size() == 1 ? *codes.begin() : -1;
    if (const int arrondissement = pcf::arrondissementOf(m_name); code < 0 && arrondissement > 0) {
        const auto own = std::count_if(codes.begin(), codes.end(), [&](int c) { return c % 1000 == arrondissement; });
        if (own == 1)
            code = *std::find_if(codes.begin(), codes.end(), [&](int c) { return c % 1000 == arrondissement; });
    }
    if (code < 0)
        return -1;
    // The row written by its routing name, else by its line 5, else any.
    int best = -1, rank = 3;
    for (const int t : towns) {
        if (m_towns->cp(t) != code)
            continue;
        const int r = pcf::comparedName(m_towns->routingVille(t)) == m_name ? 0
                      : pcf::comparedName(m_towns->ligne5(t)) == m_name  ? 1
                      : m_towns->hasLigne5(t)                            ? 3
                                                                          : 2;
        if (best < 0 || r < rank)
            best = t, rank = r;
    }
    return best;
}

void PostalLineCheck::noCode()
{
    const int town = choose(m_named);
    const std::set<int> codes = codesOf(m_named);
    QString text = QStringLiteral("La dernière ligne ne commence pas par un code postal.");
    if (town < 0 && !codes.empty())
        text += QStringLiteral(" Codes possibles : %1.").arg(joinedCodes(codes));
    add(Rule::NoPostalCode, text, town >= 0);
    if (town >= 0)
        place(town);
}

void PostalLineCheck::unknownCode()
{
    // A code is given for another only in its own département.
    std::vector<int> near;
    std::copy_if(m_named.begin(), m_named.end(), std::back_inserter(near),
                 [&](int t) { return areaOf(m_towns->cp(t)) == areaOf(m_code); });
    const int town = choose(near);
    add(Rule::UnknownCode, QStringLiteral("Le code postal %1 n'existe pas.").arg(code5(m_code)), town >= 0);
    if (town >= 0)
        place(town);
}

void PostalLineCheck::notServed(const std::vector<int>& ofCode)
{
    const QString written = pcf::routingName(m_town);
    if (const std::set<int> codes = codesOf(m_named); !codes.empty()) {
        add(Rule::TownNotServed, QStringLiteral("%1 n'a pas le code %2 : %3 %4.")
                                     .arg(written, code5(m_code),
                                          codes.size() == 1 ? QStringLiteral("son code est") : QStringLiteral("ses codes sont"),
                                          joinedCodes(codes)));
        return;
    }
    QStringList names;
    for (const int t : ofCode)
        if (const QString v = m_towns->routingVille(t); !names.contains(v))
            names << v;
    add(Rule::TownNotServed, QStringLiteral("Le code %1 ne dessert pas %2 mais %3%4.")
                                 .arg(code5(m_code), written, names.mid(0, 3).join(QStringLiteral(", ")),
                                      names.size() > 3 ? QStringLiteral("…") : QString()));
}

// A town of the code: under its routing name it is right (written again as
// La Poste writes it when the line is rewritten anyway); under another of
// its names, the routing name is what La Poste reads.
void PostalLineCheck::served(const std::vector<int>& here)
{
    for (const int t : here)
        if (pcf::comparedName(m_towns->routingVille(t)) == m_name) {
            // "ST" for "SAINT" is no fault; an article in brackets after the
            // name is an older list's writing.
            if (m_town.contains(u'('))
                add(Rule::RoutingName, QStringLiteral("Pour le code %1, la localité s'écrit %2.")
                                           .arg(code5(m_code), m_towns->routingVille(t)),
                    true);
            if (m_rewrite || m_town.contains(u'('))
                m_lines[m_at] = code5(m_code) + u' ' + m_towns->routingVille(t);
            return;
        }
    for (const int t : here)
        if (pcf::comparedName(m_towns->ligne5(t)) == m_name) {
            add(Rule::RoutingName, QStringLiteral("%2 s'écrit au-dessus de « %1 %3 ».")
                                       .arg(code5(m_code), m_towns->ligne5(t), m_towns->routingVille(t)),
                true);
            return place(t);
        }
    QStringList routings;
    for (const int t : here)
        if (!routings.contains(m_towns->routingVille(t)))
            routings << m_towns->routingVille(t);
    add(Rule::RoutingName,
        QStringLiteral("Pour le code %1, la localité s'écrit %2.").arg(code5(m_code), routings.join(QStringLiteral(" ou "))),
        routings.size() == 1);
    if (routings.size() == 1)
        m_lines[m_at] = code5(m_code) + u' ' + routings.first();
}

// The line above the code line, when it names a locality of the same commune
// that another code serves: which code goes with it. Told, never corrected.
void PostalLineCheck::line5(const std::vector<int>& ofCode)
{
    if (m_used.size() < 3)
        return;
    const QString above = pcf::comparedName(pcf::routingName(m_lines[m_used[m_used.size() - 2]]));
    if (above.isEmpty())
        return;
    std::set<int> communes;
    for (const int t : ofCode)
        communes.insert(m_towns->commune(t));
    std::set<int> codes;
    for (const int t : m_towns->named(above)) {
        if (m_towns->cp(t) == m_code)
            return;
        if (m_towns->commune(t) >= 0 && communes.count(m_towns->commune(t)))
            codes.insert(m_towns->cp(t));
    }
    if (!codes.empty())
        add(Rule::Line5Code, QStringLiteral("%1 va avec le code %2, pas %3.")
                                 .arg(pcf::routingName(m_lines[m_used[m_used.size() - 2]]), joinedCodes(codes), code5(m_code)));
}

void PostalLineCheck::place(int town)
{
    const QString postal = code5(m_towns->cp(town)) + u' ' + m_towns->routingVille(town);
    const QString line5 = m_towns->ligne5(town);
    const bool byLine5 = !line5.isEmpty() && pcf::comparedName(line5) == m_name;
    const bool alreadyAbove = m_used.size() >= 2
                              && pcf::comparedName(pcf::routingName(m_lines[m_used[m_used.size() - 2]])) == m_name;
    // The line 5 goes above the code line, room allowing.
    if (byLine5 && !alreadyAbove && m_used.size() < m_maxLines)
        m_lines[m_at] = line5 + QStringLiteral("\r\n") + postal;
    else
        m_lines[m_at] = postal;
}

std::set<int> PostalLineCheck::codesOf(const std::vector<int>& towns) const
{
    std::set<int> codes;
    for (const int t : towns)
        codes.insert(m_towns->cp(t));
    return codes;
}

void PostalLineCheck::add(Rule rule, const QString& text, bool correctable)
{
    m_findings << AddressCheck::Finding{rule, m_at + 1, text, correctable};
}
