#include "core/AddressCheck.h"

#include "core/PostalCodeFile.h"
#include "core/PostalCodeIndex.h"
#include "core/PostalLayout.h"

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
    return plain.simplified();
}

QString joinedCodes(const std::set<int>& codes)
{
    QStringList list;
    for (const int c : codes)
        list << QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0'));
    return list.join(QStringLiteral(", "));
}

QString code5(int code)
{
    return QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0'));
}

class Checker
{
public:
    Checker(const QString& block, const PostalCodeIndex* towns) : m_towns(towns)
    {
        m_lines = QString(block).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            if (!m_lines[i].trimmed().isEmpty())
                m_used << int(i);
    }

    Result run(int alignment)
    {
        if (m_used.isEmpty())
            return {{}, joined()};
        const bool foreign = country();
        const int max = m_countryLine ? kMaxLines + 1 : kMaxLines;
        const int count = int(m_used.size()) + (m_franceLine >= 0 ? 1 : 0);
        if (count > max)
            add(Rule::TooManyLines, 0, QStringLiteral("L'adresse a %1 lignes : %2 au plus.").arg(count).arg(max));
        for (const int i : m_used)
            if (const int length = int(m_lines[i].trimmed().size()); length > kMaxLength)
                add(Rule::LineTooLong, i + 1,
                    QStringLiteral("La ligne %1 de l'adresse a %2 caractères : %3 au plus.").arg(i + 1).arg(length).arg(kMaxLength));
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
            return c.isLower() || (c.isLetter() && c.unicode() > 0x7F);
        });
        if (lowerOrAccent) {
            add(Rule::LastLineCase, postal + 1, QStringLiteral("La dernière ligne s'écrit en capitales, sans accents."), true);
            capitals = true;
        }
        m_capitals = capitals;
        if (capitals)
            for (qsizetype k = lastThree; k < m_used.size(); ++k)
                m_lines[m_used[k]] = plainCapitals(m_lines[m_used[k]], m_used[k] == postal);
        postalLine(postal, line);
    }

    // The code and the town of the last line, against the postal-code file.
    void postalLine(int at, const QString& line)
    {
        static const QRegularExpression form(QStringLiteral("^(\\d{5})(?:\\s+(.*\\S))?\\s*$"));
        static const QRegularExpression cedex(QStringLiteral("\\bCEDEX\\b"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = form.match(line);
        if (m.hasMatch() && cedex.match(m.captured(2)).hasMatch())
            return;
        const QString town = m.hasMatch() ? m.captured(2) : line;
        const QString name = pcf::comparedName(pcf::routingName(town));
        std::set<int> townCodes;
        QString routing;
        if (m_towns && !name.isEmpty())
            for (const int t : m_towns->named(name)) {
                townCodes.insert(m_towns->cp(t));
                routing = m_towns->routingVille(t);
            }
        const bool one = townCodes.size() == 1 && !routing.isEmpty();
        if (!m.hasMatch()) {
            add(Rule::NoPostalCode, at + 1, QStringLiteral("La dernière ligne ne commence pas par un code postal."), one);
            if (one)
                m_lines[at] = code5(*townCodes.begin()) + u' ' + routing;
            return;
        }
        const int code = m.captured(1).toInt();
        if (!m_towns || name.isEmpty())
            return;
        const std::vector<int> ofCode = m_towns->withCode(code);
        if (ofCode.empty()) {
            add(Rule::UnknownCode, at + 1, QStringLiteral("Le code postal %1 n'existe pas.").arg(code5(code)), one);
        } else if (townCodes.count(code) == 0) {
            notServed(at, code, town, townCodes, ofCode, one);
        } else {
            servedUnderAnotherName(at, code, name);
            return;
        }
        if (one)
            m_lines[at] = code5(*townCodes.begin()) + u' ' + routing;
    }

    void notServed(int at, int code, const QString& town, const std::set<int>& townCodes,
                   const std::vector<int>& ofCode, bool one)
    {
        const QString written = pcf::routingName(town);
        if (!townCodes.empty()) {
            add(Rule::TownNotServed, at + 1,
                QStringLiteral("%1 n'a pas le code %2 : %3 %4.")
                    .arg(written, code5(code), townCodes.size() == 1 ? QStringLiteral("son code est") : QStringLiteral("ses codes sont"),
                         joinedCodes(townCodes)),
                one);
            return;
        }
        QStringList served;
        for (const int t : ofCode)
            if (!served.contains(m_towns->ville(t)) && served.size() < 3)
                served << m_towns->ville(t);
        const bool more = std::any_of(ofCode.begin(), ofCode.end(), [&](int t) { return !served.contains(m_towns->ville(t)); });
        add(Rule::TownNotServed, at + 1,
            QStringLiteral("Le code %1 ne dessert pas %2 mais %3%4.")
                .arg(code5(code), written, served.join(QStringLiteral(", ")), more ? QStringLiteral("…") : QString()));
    }

    // A town of the code found under its official or a former name: the
    // code's routing name is what La Poste reads.
    void servedUnderAnotherName(int at, int code, const QString& name)
    {
        QString routing;
        for (const int t : m_towns->named(name))
            if (m_towns->cp(t) == code) {
                routing = m_towns->routingVille(t);
                if (pcf::comparedName(routing) == name) {
                    // "ST" for "SAINT" is no fault; a line corrected anyway
                    // takes the routing name as La Poste writes it.
                    if (m_capitals)
                        m_lines[at] = code5(code) + u' ' + routing;
                    return;
                }
            }
        if (routing.isEmpty())
            return;
        add(Rule::RoutingName, at + 1, QStringLiteral("Pour le code %1, la localité s'écrit %2.").arg(code5(code), routing), true);
        m_lines[at] = code5(code) + u' ' + routing;
    }

    void add(Rule rule, int line, const QString& text, bool correctable = false)
    {
        m_findings << Finding{rule, line, text, correctable};
    }

    QString joined() const
    {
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
    bool m_capitals = false;
};

} // namespace

Result check(const QString& block, int alignment, const PostalCodeIndex* towns)
{
    Result r = Checker(block, towns).run(alignment);
    std::stable_sort(r.findings.begin(), r.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.rule < b.rule; });
    // Untouched lines keep their own breaks: a block with nothing to
    // correct comes back as it was given.
    if (std::none_of(r.findings.begin(), r.findings.end(), [](const Finding& f) { return f.correctable; }))
        r.corrected = block;
    return r;
}

QString withPostalLine(const QString& block, const QString& line)
{
    QStringList lines = QString(block).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    static const QRegularExpression postal(QStringLiteral("^\\s*\\d{5}(\\s|$)"));
    if (!lines.isEmpty() && postal.match(lines.last()).hasMatch())
        lines.last() = line;
    else
        lines << line;
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace AddressCheck
