/*
 * Fills a printer Description for the dialog over one CUPS connection: the queue's facts first,
 * then the destination's localised media-source names and default paper size, then, for sources
 * still without a name, the InputSlot texts of the queue's PPD. ppdInputSlotTexts reads those
 * texts line by line and ranks the PPD's own strings, base-language and full-language translations
 * so that the more specific one wins. unhex decodes bracketed bytes in PPD strings, and squeezed
 * lets differently spelt keywords match.
 */
#include "system/printerInfo.h"

#include "system/printing.h"

#include <QLocale>

#include <cups/cups.h>
#include <cups/pwg.h>

#include "system/cupsConnection.h"
#include "system/cupsQueues.h"
#include "system/cupsText.h"

namespace printerInfo {

namespace {

using cupsText::destOption;
using cupsText::fromCups;

// PPD strings may carry bytes as hexadecimal between angle brackets: "Bac sup<E9>rieur".
QByteArray unhex(const QByteArray& text)
{
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        // A close bracket is looked for only at a '<'; "<>" gives an empty hex run, so the '<' is
        // copied as text. For "sup<E9>rieur" the run "E9" becomes one byte and i jumps to the '>',
        // which the loop's increment then steps past.
        const int close = text[i] == '<' ? text.indexOf('>', i) : -1;
        if (close > i) {
            const QByteArray bytes = QByteArray::fromHex(text.mid(i + 1, close - i - 1));
            // When nothing decodes, the '<' is copied as an ordinary character and scanning
            // resumes right after it.
            if (!bytes.isEmpty()) {
                out += bytes;
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// "tray-1" and "Tray1" name the same source.
QString squeezed(const QString& keyword)
{
    QString out;
    for (QChar c : keyword)
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

QString sourceForSlot(const QString& slot, const QStringList& sources)
{
    // Case and punctuation are ignored, so "Tray1" finds "tray-1"; with no match the general
    // InputSlot mapping decides, and its answer may not be one of sources.
    for (const QString& s : sources)
        if (squeezed(s) == squeezed(slot))
            return s;
    return printing::sourceForInputSlot(slot);
}

} // namespace

Description describe(const QString& deviceName, const QStringList& sources)
{
    Description d;
    // Every early return leaves ok false and all fields empty.
    if (deviceName.isEmpty())
        return d;
    const QByteArray name = deviceName.toUtf8();
    const CupsConnection connection;
    if (!connection)
        return d;
    http_t* http = connection.get();
    const cupsQueues::Facts queue = cupsQueues::facts(http, deviceName);
    if (!queue.ok)
        return d;
    // The queue's facts are kept even when the destination info below cannot be had and ok stays
    // false.
    d.state = queue.state;
    d.makeAndModel = queue.makeAndModel;
    d.location = queue.location;
    d.info = queue.info;
    cupsQueues::Dest record(deviceName);
    cups_dest_t* dest = record.get();

    // The localisation calls need a connection of their own: they do nothing
    // on the default one.
    {
        if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest)) {
            d.ok = true;
            for (const QString& source : sources) {
                const QByteArray keyword = source.toUtf8();
                const QString text = fromCups(cupsLocalizeDestValue(http, dest, info, "media-source", keyword.constData()));
                // A text equal to the keyword itself means no translation; leaving it out lets the
                // PPD pass fill it.
                if (!text.isEmpty() && text != source)
                    d.sourceNames.insert(source, text);
            }
            // The user's own default (lpoptions) first, then the queue's.
            // (cupsGetDestMediaDefault falls back to US Letter instead.)
            d.defaultMedia = destOption(*dest, "media").section(QLatin1Char(','), 0, 0);
            if (d.defaultMedia.isEmpty())
                if (ipp_attribute_t* media = cupsFindDestDefault(http, dest, info, "media"))
                    d.defaultMedia = fromCups(ippGetString(media, 0, nullptr));
            cupsFreeDestInfo(info);
        }
        // The PPD is fetched only when at least one source still has no name.
        if (d.sourceNames.size() < sources.size()) {
            // A driver's PPD often names its trays where CUPS's catalogue does not.
            const QByteArray ppd = cupsText::fetchPpd(http, deviceName);
            const QHash<QString, QString> texts = ppdInputSlotTexts(ppd, QLocale::system().name());
            for (auto it = texts.begin(); it != texts.end(); ++it) {
                const QString source = sourceForSlot(it.key(), sources);
                // Slots that map to no listed source are dropped, and names already found from
                // CUPS are never replaced.
                if (sources.contains(source) && !d.sourceNames.contains(source))
                    d.sourceNames.insert(source, it.value());
            }
        }
    }
    return d;
}

QHash<QString, QString> ppdInputSlotTexts(const QByteArray& ppd, const QString& language)
{
    const QByteArray full = language.toLatin1();
    // "fr_FR" gives base "fr"; a plain "fr" gives the same full and base, so rank 2 never applies.
    const QByteArray base = full.left(full.indexOf('_') < 0 ? full.size() : full.indexOf('_'));
    bool latin1 = false;
    // choice -> text per rank: 0 the PPD's own, 1 the base language, 2 the full language
    QHash<QString, QString> ranked[3];
    for (const QByteArray& raw : ppd.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("*LanguageEncoding:")) {
            // The encoding line sets latin1 for the lines after it; 18 is the length of
            // "*LanguageEncoding:".
            latin1 = line.mid(18).trimmed() == "ISOLatin1";
            continue;
        }
        const int space = line.indexOf(' ');
        if (!line.startsWith('*') || space < 0)
            continue;
        // The keyword runs from after the '*' to the first space: "*fr.InputSlot Tray1/Bac 1: ..."
        // gives "fr.InputSlot".
        const QByteArray keyword = line.mid(1, space - 1);
        int rank = -1;
        if (keyword == "InputSlot")
            rank = 0;
        else if (!base.isEmpty() && keyword == base + ".InputSlot")
            rank = 1;
        else if (!full.isEmpty() && full != base && keyword == full + ".InputSlot")
            rank = 2;
        if (rank < 0)
            continue;
        const int colon = line.indexOf(':', space);
        // The colon is searched from the space on, so spec is "Tray1/Bac 1"; a spec without a
        // slash, or with nothing before it, names no text and is skipped.
        const QByteArray spec = line.mid(space + 1, colon < 0 ? -1 : colon - space - 1);
        const int slash = spec.indexOf('/');
        if (slash <= 0)
            continue;
        const QByteArray choice = spec.left(slash).trimmed();
        const QByteArray text = unhex(spec.mid(slash + 1).trimmed());
        if (text.isEmpty())
            continue;
        // Translations are UTF-8; the PPD's own strings are in its encoding.
        ranked[rank].insert(QString::fromLatin1(choice),
                            rank == 0 && latin1 ? QString::fromLatin1(text) : QString::fromUtf8(text));
    }
    // Later ranks overwrite earlier ones, so the full-language text beats the base language, which
    // beats the PPD's own.
    QHash<QString, QString> texts = ranked[0];
    for (int rank = 1; rank < 3; ++rank)
        for (auto it = ranked[rank].begin(); it != ranked[rank].end(); ++it)
            texts.insert(it.key(), it.value());
    return texts;
}

} // namespace printerInfo
