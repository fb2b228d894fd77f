#pragma once

// What a printed page holds, read back with poppler's pdftotext, and the jobs
// the simulated printers of scripts/print-services kept (ippeveprinter -k):
// the document each received and the job's attributes as the printer saw them.

#include "CupsTestServer.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QFileInfo>
#include <QMap>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QThread>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>

namespace printedpage {

constexpr double kMmPerPoint = 25.4 / 72;

struct Word
{
    QString text;
    QRectF box; // millimetres from the top-left corner of the page as it was drawn
};

struct Line
{
    QList<Word> words;
    QRectF box;
    QString text() const
    {
        QStringList t;
        for (const Word& w : words)
            t << w.text;
        return t.join(QLatin1Char(' '));
    }
};

struct Page
{
    bool ok = false;
    QSizeF paper; // millimetres, as drawn: a landscape page is wider than high
    // How the page reached the paper: 0 as drawn, -1 turned a quarter turn
    // anticlockwise (its lines run up the paper), 1 clockwise (they run down).
    int turn = 0;
    QList<Line> lines;

    // The first line whose text holds s.
    std::optional<Line> line(const QString& s) const
    {
        for (const Line& l : lines)
            if (l.text().contains(s))
                return l;
        return std::nullopt;
    }
    QString text() const
    {
        QStringList t;
        for (const Line& l : lines)
            t << l.text();
        return t.join(QLatin1Char('\n'));
    }
};

inline QRectF boxOf(const QXmlStreamAttributes& a)
{
    const double x0 = a.value(QStringLiteral("xMin")).toDouble(), y0 = a.value(QStringLiteral("yMin")).toDouble();
    const double x1 = a.value(QStringLiteral("xMax")).toDouble(), y1 = a.value(QStringLiteral("yMax")).toDouble();
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// The number of pages of a PDF; 0 when it cannot be read.
inline int pageCount(const QString& pdfPath)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(cupstest::run(QStringLiteral("pdfinfo"), {pdfPath})).captured(1).toInt();
}

// Reads one page of a PDF (the first by default). A page that the print
// system turned a quarter turn onto upright paper is turned back, found by
// the way its lines run (they run left to right on the page as drawn), so
// that positions are those of the page as the program drew it.
inline Page read(const QString& pdfPath, int pageNumber = 1)
{
    Page page;
    bool ran = false;
    const QString number = QString::number(pageNumber);
    const QString xml = cupstest::run(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-bbox-layout"), QStringLiteral("-f"), number,
                                       QStringLiteral("-l"), number, pdfPath, QStringLiteral("-")},
                                      &ran);
    if (!ran)
        return page;
    QXmlStreamReader r(xml);
    QSizeF shown;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == QLatin1String("page")) {
            shown = QSizeF(r.attributes().value(QStringLiteral("width")).toDouble(),
                           r.attributes().value(QStringLiteral("height")).toDouble());
        } else if (r.name() == QLatin1String("line")) {
            page.lines << Line{{}, boxOf(r.attributes())};
        } else if (r.name() == QLatin1String("word") && !page.lines.isEmpty()) {
            const QRectF box = boxOf(r.attributes());
            page.lines.last().words << Word{r.readElementText(), box};
        }
    }
    if (r.hasError() || shown.isEmpty())
        return page;
    // pdftotext gives the page's size unturned but the words where they are
    // seen once the page's /Rotate is applied.
    static const QRegularExpression rotation(QStringLiteral("Page rot:\\s+(\\d+)"));
    const int rotate = rotation.match(cupstest::run(QStringLiteral("pdfinfo"), {pdfPath})).captured(1).toInt();
    if (rotate % 180 == 90)
        shown.transpose();

    // Which way the lines run on the page as shown.
    int turn = 0; // 0: as drawn; 1: lines run down; -1: lines run up
    for (const Line& l : page.lines) {
        if (l.words.size() < 2)
            continue;
        const QPointF d = l.words[1].box.center() - l.words[0].box.center();
        if (std::abs(d.y()) > std::abs(d.x()))
            turn = d.y() > 0 ? 1 : -1;
        break;
    }
    auto toDrawn = [&](const QRectF& b) {
        QRectF r = b;
        if (turn == 1) // drawn x runs down the page, drawn y to the left
            r = QRectF(QPointF(b.top(), shown.width() - b.right()), QPointF(b.bottom(), shown.width() - b.left()));
        else if (turn == -1) // drawn x runs up the page, drawn y to the right
            r = QRectF(QPointF(shown.height() - b.bottom(), b.left()), QPointF(shown.height() - b.top(), b.right()));
        return QRectF(r.topLeft() * kMmPerPoint, r.bottomRight() * kMmPerPoint);
    };
    // A line is its words (poppler's own line box may leave out the first
    // word), and lines go from the top down, whatever blocks poppler saw.
    for (Line& l : page.lines) {
        l.box = QRectF();
        for (Word& w : l.words) {
            w.box = toDrawn(w.box);
            l.box = l.box.isNull() ? w.box : l.box.united(w.box);
        }
    }
    page.lines.removeIf([](const Line& l) { return l.words.isEmpty(); });
    std::stable_sort(page.lines.begin(), page.lines.end(), [](const Line& a, const Line& b) {
        return std::abs(a.box.top() - b.box.top()) > 0.5 ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
    });
    page.paper = (turn ? shown.transposed() : shown) * kMmPerPoint;
    page.turn = turn;
    page.ok = true;
    return page;
}

// Where the envelope's layout puts one edge of the recipient block of the
// given size (millimetres): half the size, rounded, before the point at two
// thirds (start), pushed back to keep 10 mm from the far edge (limit is the
// envelope's size less 10). A size read back from a page is a little off:
// every place that a size within 0.15 mm of it gives.
inline QList<double> placesFor(double size, int start, int limit)
{
    QList<double> places;
    for (const double s : {size - 0.15, size, size + 0.15}) {
        const long long half = static_cast<long long>(std::nearbyint(s)) / 2;
        const double place = double(std::min<long long>(start, limit - half) - half);
        if (!places.contains(place))
            places << place;
    }
    return places;
}

inline bool nearOneOf(double value, const QList<double>& places, double tolerance = 0.3)
{
    return std::any_of(places.begin(), places.end(), [&](double p) { return std::abs(value - p) <= tolerance; });
}

// A block of text as printed, found by its lines (a part of each will do):
// its first line's top-left corner and its size (the widest line; the
// lines' height).
struct Block
{
    QPointF corner;
    QSizeF size;
};

inline std::optional<Block> blockOf(const Page& page, const QStringList& lines)
{
    QList<Line> found;
    for (const QString& l : lines) {
        const auto line = page.line(l);
        if (!line)
            return std::nullopt;
        found << *line;
    }
    double widest = 0;
    for (const auto& l : found)
        widest = std::max(widest, l.box.width());
    const double height = (found.last().box.top() - found.first().box.top()) * found.size() / (found.size() - 1);
    return Block{found.first().box.topLeft(), QSizeF(widest, height)};
}

struct Job
{
    int id = 0;
    QString file;
    QString state;
    QMap<QString, QString> attributes; // as ipptool prints them
    Page page;

    // media-col's size and source, as the printer got them
    QSize mediaSize() const
    {
        static const QRegularExpression re(QStringLiteral("x-dimension=(\\d+) y-dimension=(\\d+)"));
        const auto m = re.match(attributes.value(QStringLiteral("media-col")));
        return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
    }
    QString mediaSource() const
    {
        static const QRegularExpression re(QStringLiteral("media-source=([a-z0-9-]+)"));
        return re.match(attributes.value(QStringLiteral("media-col"))).captured(1);
    }
};

inline QString deviceUri(const QString& queue)
{
    for (const auto& q : cupstest::queues())
        if (q.name == queue)
            return q.deviceUri;
    return QString();
}

inline QMap<QString, QString> jobAttributes(const QString& deviceUri, int id)
{
    return cupstest::ipptoolAttributes(deviceUri + QLatin1Char('/') + QString::number(id),
                                       QStringLiteral("get-job-attributes.test"));
}

// The job whose document holds marker, among those the queue's printer kept
// since the given time, once the printer has finished it. The document and
// the state are those of the simulated printer behind the CUPS queue.
inline std::optional<Job> waitForJob(const QString& queue, const QString& marker, const QDateTime& since,
                                     int msecs = 90000)
{
    const QDir spool(qEnvironmentVariable("ENVOLO_PRINT_SPOOL") + QLatin1Char('/') + queue);
    const QString uri = deviceUri(queue);
    Job job;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < msecs) {
        if (job.id == 0) {
            for (const QFileInfo& f : spool.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time)) {
                if (f.lastModified() < since.addSecs(-1))
                    continue;
                const Page page = read(f.filePath());
                if (page.ok && page.text().contains(marker)) {
                    job.id = f.fileName().section(QLatin1Char('-'), 0, 0).toInt();
                    job.file = f.filePath();
                    job.page = page;
                    break;
                }
            }
        }
        if (job.id > 0) {
            job.attributes = jobAttributes(uri, job.id);
            job.state = job.attributes.value(QStringLiteral("job-state"));
            if (job.state == QLatin1String("completed") || job.state == QLatin1String("aborted")
                || job.state == QLatin1String("canceled"))
                return job;
        }
        QThread::msleep(250);
    }
    return std::nullopt;
}

} // namespace printedpage
