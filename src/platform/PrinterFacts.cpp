/*
 * Builds the facts about one printer: its paper sources with their bin codes, its paper sizes with
 * their codes, the defaults among them, its state, and French texts for each. fromCaps combines a
 * queue's capabilities with printerInfo's description. It maps each media name to a size in
 * kPapers through paperFor, and each source keyword to a bin code. pdfPrinter offers every size in
 * kPapers, with A4 as the default. paperIndex and sourceIndex find entries by code, and the text
 * helpers give readable labels even for names they do not know.
 */
#include "platform/PrinterFacts.h"

#include "system/printMedia.h"
#include "system/printerInfo.h"

#include <QRegularExpression>

#include <cstdlib>

namespace {

constexpr qint16 kPaperUser = deviceCodes::PaperUser;

// Windows paper-size codes of the sizes a printer commonly offers, with the
// names a French system gives them; sizes in tenths of a millimetre.
const struct
{
    qint16 code;
    const char* name;
    int width, length;
} kPapers[] = {
    {1, "Lettre US", 2159, 2794},           {5, "Légal US", 2159, 3556},
    {8, "A3", 2970, 4200},                  {9, "A4", 2100, 2970},
    {11, "A5", 1480, 2100},                 {13, "B5 (JIS)", 1820, 2570},
    {19, "Enveloppe n° 9", 984, 2254},      {20, "Enveloppe n° 10", 1048, 2413},
    {21, "Enveloppe n° 11", 1143, 2635},    {22, "Enveloppe n° 12", 1207, 2794},
    {23, "Enveloppe n° 14", 1270, 2921},    {27, "Enveloppe DL", 1100, 2200},
    {28, "Enveloppe C5", 1620, 2290},       {29, "Enveloppe C3", 3240, 4580},
    {30, "Enveloppe C4", 2290, 3240},       {31, "Enveloppe C6", 1140, 1620},
    {32, "Enveloppe C65", 1140, 2290},      {36, "Enveloppe Italie", 1100, 2300},
    {37, "Enveloppe Monarch", 984, 1905},   {38, "Enveloppe 6 3/4", 921, 1651},
};

} // namespace

PrinterFacts PrinterFacts::pdfPrinter(const printing::PrinterEntry& entry, const printing::PrinterCaps& caps)
{
    PrinterFacts f;
    f.entry = entry;
    f.ok = true;
    f.state = 3; // idle
    for (const QString& keyword : caps.mediaSources)
        f.sources << Source{keyword, printing::binCodeForSource(keyword, caps.mediaSources), fallbackSourceName(keyword)};
    for (const auto& p : kPapers) {
        // The index is taken before A4 is appended; A4 is fourth in kPapers, so defaultPaper is 3.
        if (p.code == deviceCodes::PaperA4)
            f.defaultPaper = int(f.papers.size());
        f.papers << Paper{QString(), p.code, static_cast<qint16>(p.width), static_cast<qint16>(p.length),
                          QString::fromUtf8(p.name)};
    }
    return f;
}

PrinterFacts PrinterFacts::fromCaps(const printing::PrinterEntry& entry, const printing::PrinterCaps& caps)
{
    PrinterFacts f;
    f.entry = entry;
    const printerInfo::Description d = printerInfo::describe(entry.deviceName, caps.mediaSources);
    f.ok = caps.ok;
    f.state = d.state;
    f.makeAndModel = d.makeAndModel;
    f.location = d.location;
    f.info = d.info;

    for (const QString& keyword : caps.mediaSources) {
        const int code = printing::binCodeForSource(keyword, caps.mediaSources);
        // Keywords without a bin code are left out, so every listed source can be chosen by code.
        if (code == 0)
            continue;
        // A name from the printer's description wins over the fallback.
        f.sources << Source{keyword, code, d.sourceNames.value(keyword, fallbackSourceName(keyword))};
    }
    // defaultBin changes only when the default source maps to a nonzero code.
    if (const int code = printing::binCodeForSource(caps.defaultMediaSource, caps.mediaSources))
        f.defaultBin = code;

    for (const QString& pwg : caps.mediaSupported) {
        const Paper paper = paperFor(pwg);
        // Custom ranges and media that cannot be sized come back with code 0 and are skipped.
        if (paper.code == 0)
            continue;
        // Two names for one size (a borderless variant) are one choice.
        if (f.paperIndex(paper.code, paper.width, paper.length) >= 0)
            continue;
        f.papers << paper;
    }
    if (!d.defaultMedia.isEmpty()) {
        const Paper def = paperFor(d.defaultMedia);
        // -1 when the default media is not among the listed papers; the next step then falls back.
        f.defaultPaper = f.paperIndex(def.code, def.width, def.length);
    }
    // With no matching default, the first paper becomes the default; an empty list leaves
    // defaultPaper as it was.
    if (f.defaultPaper < 0 && !f.papers.isEmpty())
        f.defaultPaper = 0;
    return f;
}

QString PrinterFacts::stateText() const
{
    // Only states 3, 4 and 5 have a label; any other state gives an empty string.
    switch (state) {
    case 3: return QStringLiteral("Prêt");
    case 4: return QStringLiteral("Impression en cours");
    case 5: return QStringLiteral("Arrêtée");
    default: return QString();
    }
}

QString PrinterFacts::typeText(const QString& makeAndModel)
{
    static const QRegularExpression everywhere(QStringLiteral("\\s+-\\s+IPP Everywhere\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Matches a trailing ", driverless", optionally followed by ", cups-filters" and a version
    // word.
    static const QRegularExpression driverless(QStringLiteral(",\\s*driverless(,\\s*cups-filters\\s*[\\w.~+-]*)?\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    // What the print server says when it knows no model, or adds to one.
    static const struct
    {
        const char* english;
        const char* french;
    } generic[] = {
        {"Printer", "Imprimante"},
        {"Unknown", "Inconnu"},
        {"Local Printer", "Imprimante locale"},
        {"Remote Printer", "Imprimante distante"},
        {"Local Raw Printer", "Imprimante sans pilote (données brutes)"},
        {"Raw Queue", "File d'attente sans pilote (données brutes)"},
    };
    QString model = makeAndModel.trimmed();
    QString note;
    if (const QRegularExpressionMatch m = everywhere.match(model); m.hasMatch()) {
        // Keeps only the text before the suffix: "Model X1 - IPP Everywhere" becomes "Model X1
        // (IPP Everywhere, sans pilote)".
        model.truncate(m.capturedStart());
        note = QStringLiteral("IPP Everywhere, sans pilote");
    } else if (const QRegularExpressionMatch d = driverless.match(model); d.hasMatch()) {
        model.truncate(d.capturedStart());
        note = QStringLiteral("sans pilote");
    }
    // Names are translated after the suffix is cut, so "Printer, driverless" becomes "Imprimante
    // (sans pilote)".
    for (const auto& g : generic)
        if (model.compare(QLatin1String(g.english), Qt::CaseInsensitive) == 0)
            model = QString::fromUtf8(g.french);
    if (note.isEmpty())
        return model;
    // A text that was only the suffix, such as ", driverless", leaves the model empty, and the
    // note alone is returned.
    return model.isEmpty() ? note : QStringLiteral("%1 (%2)").arg(model, note);
}

int PrinterFacts::sourceIndex(int binCode) const
{
    for (int i = 0; i < sources.size(); ++i)
        if (sources[i].binCode == binCode)
            return i;
    return -1;
}

int PrinterFacts::paperIndex(qint16 code, qint16 width, qint16 length) const
{
    for (int i = 0; i < papers.size(); ++i) {
        const Paper& p = papers[i];
        if (p.code != code)
            continue;
        // Named codes match on the code alone; the user-size code also needs both sides within 10
        // tenths (1 mm), so 1100 x 2200 matches 1105 x 2195.
        if (code != kPaperUser || (std::abs(p.width - width) <= 10 && std::abs(p.length - length) <= 10))
            return i;
    }
    return -1;
}

QString PrinterFacts::fallbackSourceName(const QString& keyword)
{
    static const struct
    {
        const char* keyword;
        const char* name;
    } names[] = {
        {"auto", "Sélection automatique"},   {"main", "Bac principal"},
        {"alternate", "Bac secondaire"},      {"large-capacity", "Bac grande capacité"},
        {"manual", "Alimentation manuelle"},  {"envelope", "Bac pour enveloppes"},
        {"photo", "Bac photo"},               {"disc", "Disque"},
        {"top", "Bac supérieur"},             {"middle", "Bac du milieu"},
        {"bottom", "Bac inférieur"},          {"upper", "Bac supérieur"},
        {"lower", "Bac inférieur"},           {"side", "Bac latéral"},
        {"left", "Bac gauche"},               {"right", "Bac droit"},
        {"center", "Bac central"},            {"rear", "Bac arrière"},
        {"by-pass-tray", "Bac multifonction"}, {"tractor", "Alimentation par traction"},
        {"main-roll", "Rouleau principal"},   {"alternate-roll", "Rouleau secondaire"},
    };
    for (const auto& n : names)
        if (keyword == QLatin1String(n.keyword))
            return QString::fromUtf8(n.name);
    // tray-3 becomes "Bac 3" and roll-2 becomes "Rouleau 2".
    static const QRegularExpression numbered(QStringLiteral("^(tray|roll)-(\\d+)$"));
    const QRegularExpressionMatch m = numbered.match(keyword);
    if (m.hasMatch())
        return (m.captured(1) == QLatin1String("tray") ? QStringLiteral("Bac %1") : QStringLiteral("Rouleau %1"))
            .arg(m.captured(2));
    // A driver's own keyword, readable at least.
    QString text = keyword;
    text.replace(QLatin1Char('-'), QLatin1Char(' '));
    // The check keeps text[0] in range for an empty keyword; "my-bin" becomes "My bin".
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

PrinterFacts::Paper PrinterFacts::paperFor(const QString& pwgName)
{
    Paper paper;
    paper.pwgName = pwgName;
    // A custom_ name keeps code 0, so fromCaps never offers it as a paper.
    if (pwgName.startsWith(QLatin1String("custom_")))
        return paper; // the range a printer accepts, not a size
    const QSize size = printMedia::mediaSize(pwgName);
    // An empty size also leaves code 0.
    if (size.isEmpty())
        return paper;
    // Hundredths of a millimetre to tenths, rounded.
    const int width = (size.width() + 5) / 10;
    const int length = (size.height() + 5) / 10;
    // The first entry within 1 mm both ways wins: 21000 x 29700 hundredths rounds to 2100 x 2970,
    // which is A4. Width is compared only with width, so a size given landscape-first does not
    // match.
    for (const auto& p : kPapers) {
        if (std::abs(p.width - width) <= 10 && std::abs(p.length - length) <= 10) {
            paper.code = p.code;
            paper.width = static_cast<qint16>(p.width);
            paper.length = static_cast<qint16>(p.length);
            paper.name = QString::fromUtf8(p.name);
            return paper;
        }
    }
    // Any other size becomes a user-size paper that keeps its own measurements.
    paper.code = kPaperUser;
    paper.width = static_cast<qint16>(width);
    paper.length = static_cast<qint16>(length);
    // Tenths are rounded to whole millimetres: 1234 x 2345 tenths reads "123 x 235 mm".
    paper.name = QStringLiteral("%1 x %2 mm").arg((width + 5) / 10).arg((length + 5) / 10);
    return paper;
}
