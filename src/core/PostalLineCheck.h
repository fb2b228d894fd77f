#pragma once

#include "core/AddressCheck.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

class PostalCodeIndex;

// The last line of a French address, "code LOCALITY", and the line 5 above
// it, against La Poste's base as PostalCodeIndex holds it. What it corrects
// never makes a correct address wrong:
//   - a code that exists is never replaced by another: a town it does not
//     serve is told with the town's codes, not corrected;
//   - a code is given or replaced only where the town's name leaves no
//     choice (one commune, one code; for an arrondissement, its own code),
//     and never across a département;
//   - a town written under its commune's official name, its line 5 or
//     another spelling gets the routing name of its code; a line 5 written in
//     its place goes back above the code line.
class PostalLineCheck
{
public:
    // lines: the block's lines, the last used one (used.last()) the postal
    // line; written: that line as typed. rewrite: whether the line is
    // rewritten anyway (its case or signs), so that it takes the routing name
    // as La Poste writes it. maxLines: how many lines the address may have.
    PostalLineCheck(QStringList& lines, const QList<int>& used, const QString& written, bool rewrite, int maxLines,
                    const PostalCodeIndex* towns, QList<AddressCheck::Finding>& findings);

    void run();

private:
    void noCode();
    void unknownCode();
    void notServed(const std::vector<int>& ofCode);
    void served(const std::vector<int>& here);
    void line5(const std::vector<int>& ofCode);

    // The postal line for the town: code and routing name, the town's line 5
    // above it where the name written is that line 5.
    void place(int town);
    int choose(const std::vector<int>& towns) const;
    std::set<int> codesOf(const std::vector<int>& towns) const;
    void add(AddressCheck::Rule rule, const QString& text, bool correctable = false);

    QStringList& m_lines;
    const QList<int>& m_used;
    const int m_at;
    const QString m_written;
    bool m_rewrite;
    const int m_maxLines;
    const PostalCodeIndex* m_towns;
    QList<AddressCheck::Finding>& m_findings;

    int m_code = -1; // -1: none written
    QString m_town;  // the locality as written
    QString m_name;  // as names are compared
    std::vector<int> m_named;
};
