/*
 * Translates paper sizes between Qt page-size ids, Windows paper codes, libcups PWG media names
 * and PPD text, always as portrait sizes in hundredths of a millimetre. Sizes from different
 * sources are matched with a small tolerance rather than compared exactly. mediaForSize looks for
 * the wanted size among the printer's listed media and falls back to a custom-size range. ppdPaper
 * parses the PPD's page lines into media names, the default name and each size's margins.
 */
#include "system/printMedia.h"

#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QTemporaryFile>
#include <QUrl>

#include <cstdlib>
#include <iterator>

#include <cups/cups.h>
#include <cups/http.h>
#include <cups/ipp.h>
#include <cups/pwg.h>

#include "system/cupsText.h"

namespace printMedia {

using printing::MediaMargins;

namespace {

// Two sizes that differ by less than this (hundredths of a millimetre) are
// the same paper: the same envelope is 104.77 mm wide to one and 104.8 to another.
constexpr int kSizeTolerance = 100;

// Each side is compared on its own, so both sizes must already be portrait: 10477 against 10480
// differs by 3 and matches.
bool sameSize(const QSize& a, const QSize& b)
{
    return std::abs(a.width() - b.width()) <= kSizeTolerance && std::abs(a.height() - b.height()) <= kSizeTolerance;
}

// Units other than inches and millimetres get factor 0 and go through Qt's conversion to
// millimetres; Letter, 8.5 x 11 in, becomes 21590 x 27940.
QSize hundredthsOfMm(const QSizeF& size, QPageSize::Unit unit)
{
    // Inches exactly, so that American sizes come out as the printers' own figures.
    const double factor = unit == QPageSize::Inch ? 2540 : unit == QPageSize::Millimeter ? 100 : 0;
    const QSizeF s = factor > 0 ? size * factor : QPageSize(size, unit).size(QPageSize::Millimeter) * 100;
    return QSize(qRound(s.width()), qRound(s.height()));
}

QString pwgName(const QSize& size)
{
    // libcups takes PWG units, which are hundredths of a millimetre; a size with no standard name
    // gives an empty string.
    const pwg_media_t* m = pwgMediaForSize(size.width(), size.height());
    return m && m->pwg ? QString::fromUtf8(m->pwg) : QString();
}

// "*Keyword Option/Translation: value" -> Option and the value without quotes.
bool ppdOption(const QByteArray& line, int keywordLength, QByteArray& option, QByteArray& value)
{
    const QByteArray rest = line.mid(keywordLength);
    const int colon = rest.indexOf(':');
    if (colon < 0)
        return false;
    option = rest.left(colon);
    const int slash = option.indexOf('/');
    if (slash >= 0)
        option.truncate(slash);
    option = option.trimmed();
    value = rest.mid(colon + 1).trimmed();
    // With a closing quote, the text between the quotes is kept ("612 792" gives 612 792); without
    // one, lastIndexOf finds the opening quote at 0, the length becomes -1 and everything after it
    // is kept.
    if (value.startsWith('"'))
        value = value.mid(1, value.lastIndexOf('"') > 0 ? value.lastIndexOf('"') - 1 : -1);
    return !option.isEmpty();
}

QList<double> numbers(const QByteArray& text)
{
    QList<double> list;
    // simplified() collapses runs of whitespace, so the split yields no empty parts; words that
    // are not numbers are dropped.
    for (const QByteArray& part : text.simplified().split(' ')) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (ok)
            list << v;
    }
    return list;
}

} // namespace

QSize paperSize(int paperCode)
{
    // A code Qt does not know maps to Custom, which gives an empty size.
    const QPageSize::PageSizeId id = QPageSize::id(paperCode);
    if (id == QPageSize::Custom)
        return QSize();
    return portrait(hundredthsOfMm(QPageSize::definitionSize(id), QPageSize::definitionUnits(id)));
}

QSize mediaSize(const QString& media)
{
    const QByteArray name = media.toUtf8();
    const pwg_media_t* m = pwgMediaForPWG(name.constData());
    if (!m || m->width <= 0 || m->length <= 0)
        return QSize();
    return portrait(QSize(m->width, m->length));
}

QString mediaForPaperSize(int paperCode, const QStringList& mediaSupported)
{
    return mediaForSize(paperSize(paperCode), mediaSupported);
}

QString mediaForSize(const QSize& wanted, const QStringList& mediaSupported)
{
    const QSize size = portrait(wanted);
    if (size.isEmpty())
        return QString();
    QSize rangeMin, rangeMax;
    // The first listed media of a matching size wins; for the custom_min_ and custom_max_ entries,
    // the last one listed is kept.
    for (const QString& media : mediaSupported) {
        if (media.startsWith(QLatin1String("custom_min_")))
            rangeMin = mediaSize(media);
        else if (media.startsWith(QLatin1String("custom_max_")))
            rangeMax = mediaSize(media);
        else if (sameSize(mediaSize(media), size))
            return media;
    }
    // A range is given as smallest width and length and largest ones, not as
    // portrait sizes: compare side by side.
    if (rangeMin.isValid() && rangeMax.isValid() && size.width() >= rangeMin.width()
        && size.height() >= rangeMin.height() && size.width() <= rangeMax.width()
        && size.height() <= rangeMax.height())
        return pwgName(size);
    return QString();
}

int paperCodeForMedia(const QString& media)
{
    const QSize size = mediaSize(media);
    if (size.isEmpty())
        return 0;
    // Only codes that map back to the same id are tried, so the first id in Qt's order with a
    // matching size gives the code.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto pageId = static_cast<QPageSize::PageSizeId>(id);
        const int code = QPageSize::windowsId(pageId);
        if (code > 0 && QPageSize::id(code) == pageId && sameSize(paperSize(code), size))
            return code;
    }
    return 0;
}

MediaMargins marginsFor(const QSize& size, const QList<MediaMargins>& list, const MediaMargins& fallback)
{
    const QSize p = portrait(size);
    for (const MediaMargins& m : list)
        if (sameSize(m.size, p))
            return m;
    // The fallback's margins are kept, but its size becomes the requested size in portrait.
    MediaMargins m = fallback;
    m.size = p;
    return m;
}

PpdPaper ppdPaper(const QByteArray& ppdText)
{
    struct Page
    {
        QString media;
        QSizeF points;                 // *PaperDimension
        QList<double> imageable;       // *ImageableArea: llx lly urx ury
    };
    // QHash keeps no order, so the names are kept in the order of their first *PageSize line;
    // pages[option] makes an empty entry for them.
    QList<QByteArray> order;
    QHash<QByteArray, Page> pages;
    QByteArray defaultName;
    for (const QByteArray& raw : ppdText.split('\n')) {
        const QByteArray line = raw.trimmed();
        QByteArray option, value;
        // The lengths passed are those of the keywords with their trailing space: "*PageSize " is
        // 10 characters.
        if (line.startsWith("*PageSize ") && ppdOption(line, 10, option, value)) {
            if (!pages.contains(option))
                order << option;
            pages[option];
        } else if (line.startsWith("*PaperDimension ") && ppdOption(line, 16, option, value)) {
            const QList<double> n = numbers(value);
            if (n.size() == 2)
                pages[option].points = QSizeF(n[0], n[1]);
        } else if (line.startsWith("*ImageableArea ") && ppdOption(line, 15, option, value)) {
            const QList<double> n = numbers(value);
            if (n.size() == 4)
                pages[option].imageable = n;
        } else if (line.startsWith("*DefaultPageSize:")) {
            defaultName = line.mid(17).trimmed();
        }
    }

    PpdPaper paper;
    // One point is 2540/72 hundredths of a millimetre, so 612 points become 21590.
    const double toHundredths = 2540.0 / 72;
    for (const QByteArray& name : order) {
        const Page& page = pages[name];
        QString media;
        if (const pwg_media_t* m = pwgMediaForPPD(name.constData()); m && m->pwg)
            media = QString::fromUtf8(m->pwg);
        QSize size = mediaSize(media);
        // The size the PPD states replaces the size its name stands for.
        if (page.points.isValid()) {
            size = portrait(QSize(qRound(page.points.width() * toHundredths), qRound(page.points.height() * toHundredths)));
            if (media.isEmpty())
                media = pwgName(size);
        }
        // A size with neither a known name nor a standard one for its dimensions is left out.
        if (media.isEmpty())
            continue;
        paper.media << media;
        if (name == defaultName)
            paper.defaultMedia = media;
        // For 612 x 792 points with *ImageableArea 18 36 594 756, the margins are left 635, bottom
        // 1270, right 635 and top 1270.
        if (page.points.isValid() && page.imageable.size() == 4) {
            // PostScript measures up from the bottom left corner, in points.
            const QList<double>& a = page.imageable;
            MediaMargins m;
            m.size = size;
            m.left = qRound(a[0] * toHundredths);
            m.bottom = qRound(a[1] * toHundredths);
            m.right = qRound((page.points.width() - a[2]) * toHundredths);
            m.top = qRound((page.points.height() - a[3]) * toHundredths);
            paper.margins << m;
        }
    }
    return paper;
}

QSize portrait(const QSize& s)
{
    // A square size is returned as given.
    return s.width() <= s.height() ? s : s.transposed();
}

} // namespace printMedia
