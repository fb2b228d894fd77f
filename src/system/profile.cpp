#include "profile.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <QList>
#include <QMutex>
#include <QStringList>

#include "cp1252.h"

namespace {

enum class Kind { Blank, Comment, Header, Entry, Other };

// One line of the file as it lies on disk, with what it means. Only lines a
// change concerns are rebuilt; every other line is written back from `text`
// and `eol` unchanged.
struct Line
{
    QByteArray text; // without its line end
    QByteArray eol;  // "\r\n", "\n", or empty for a last line without one
    Kind kind = Kind::Blank;
    QString name;  // section name, key, or the whole line for Other
    QString value; // for Entry
};

// A body of section lines: [begin, end), the header at begin - 1.
struct Range
{
    qsizetype header;
    qsizetype begin;
    qsizetype end;
};

struct Ini
{
    QByteArray bytes; // the file as read, to tell whether a change changed anything
    QList<Line> lines;
    QList<Range> sections; // every section in file order, repeated names included
    bool utf8 = false;     // a byte-order mark started the file; it stays at bytes' start
};

// A file's parse and its state on disk when it was looked at. An error
// (NotRegularFile, TooLarge, Unreadable) leaves the parse empty and the file
// never to be replaced.
struct Loaded
{
    std::shared_ptr<const Ini> ini;
    safeFile::Info info;
};

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// Writes that waited this long for another writer give up.
constexpr int kLockTimeoutMs = 5000;
// A file changed this short a time before it was read may change again
// without its times showing it (file times advance in clock ticks).
constexpr std::int64_t kRacyNs = 2000000000;

thread_local profile::Error t_lastError = profile::Error::None;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArrayView trimmed(QByteArrayView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

QString decode(QByteArrayView bytes, bool utf8)
{
    if (utf8)
        return QString::fromUtf8(bytes);
    // Names and values are mostly ASCII, which reads the same in every code page.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    return cp1252::decode(bytes.toByteArray());
}

QByteArray encode(const QString& text, bool utf8)
{
    return utf8 ? text.toUtf8() : cp1252::encode(text);
}

void classify(Line& line, bool utf8)
{
    line.name.clear();
    line.value.clear();
    const QByteArrayView t = trimmed(line.text);
    if (t.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (t[0] == ';') {
        line.kind = Kind::Comment;
    } else if (t[0] == '[') {
        line.kind = Kind::Header;
        const qsizetype close = t.indexOf(']', 1);
        line.name = decode(trimmed(t.sliced(1, (close < 0 ? t.size() : close) - 1)), utf8);
    } else if (const qsizetype eq = t.indexOf('='); eq >= 0) {
        line.kind = Kind::Entry;
        line.name = decode(trimmed(t.first(eq)), utf8);
        line.value = decode(trimmed(t.sliced(eq + 1)), utf8);
    } else {
        line.kind = Kind::Other;
        line.name = decode(t, utf8);
    }
}

Line makeLine(const QByteArray& text, bool utf8)
{
    Line line;
    line.text = text;
    line.eol = kCrLf;
    classify(line, utf8);
    return line;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Finds the sections again after lines were added or removed.
void indexSections(Ini& ini)
{
    ini.sections.clear();
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        if (ini.lines[i].kind != Kind::Header)
            continue;
        if (!ini.sections.isEmpty())
            ini.sections.last().end = i;
        ini.sections.append(Range{i, i + 1, ini.lines.size()});
    }
}

Ini parse(const QByteArray& bytes)
{
    Ini ini;
    ini.bytes = bytes;
    ini.utf8 = bytes.startsWith(kBom);
    const QByteArray& b = ini.bytes;
    qsizetype pos = ini.utf8 ? kBom.size() : 0;
    while (pos < b.size()) {
        Line line;
        const qsizetype nl = b.indexOf('\n', pos);
        if (nl < 0) {
            line.text = b.mid(pos);
            pos = b.size();
        } else {
            qsizetype end = nl;
            line.eol = QByteArrayLiteral("\n");
            if (end > pos && b[end - 1] == '\r') {
                --end;
                line.eol = kCrLf;
            }
            line.text = b.mid(pos, end - pos);
            pos = nl + 1;
        }
        classify(line, ini.utf8);
        ini.lines.append(std::move(line));
    }
    indexSections(ini);
    return ini;
}

// The last parse of each file recently read, so that reading a dozen keys
// does not read and parse the file a dozen times. An entry is used only while
// the file on disk has the stamp it had when it was read.
class ParseCache
{
public:
    Loaded load(const QString& fileName)
    {
        const safeFile::Info now = safeFile::inspect(fileName, profile::MaxBytes);
        if (!now.exists || now.error != safeFile::Error::None)
            return {empty(), now};
        {
            QMutexLocker lock(&m_mutex);
            if (Entry* e = find(fileName); e && e->stamp == now.stamp && !racy(*e))
                return {e->ini, now};
        }
        const safeFile::Contents read = safeFile::read(fileName, profile::MaxBytes);
        if (!read.info.exists || read.info.error != safeFile::Error::None)
            return {empty(), read.info};
        QMutexLocker lock(&m_mutex);
        Entry* e = find(fileName);
        if (e && e->ini->bytes == read.bytes) {
            // Changed lately, but not since it was parsed: the parse holds.
            e->stamp = read.info.stamp;
            e->readAt = read.readAt;
            return {e->ini, read.info};
        }
        auto ini = std::make_shared<const Ini>(parse(read.bytes));
        put(fileName, ini, read.info.stamp, read.readAt);
        return {ini, read.info};
    }

    // What a write left on disk, as it will be read next; readAt is a time
    // before the file was written.
    void store(const QString& fileName, std::shared_ptr<const Ini> ini, const safeFile::Stamp& stamp,
               std::int64_t readAt)
    {
        QMutexLocker lock(&m_mutex);
        put(fileName, std::move(ini), stamp, readAt);
    }

private:
    struct Entry
    {
        QString fileName;
        std::shared_ptr<const Ini> ini;
        safeFile::Stamp stamp;
        std::int64_t readAt = 0;
    };
    static constexpr qsizetype kEntries = 4;

    static std::shared_ptr<const Ini> empty()
    {
        static const auto none = std::make_shared<const Ini>();
        return none;
    }
    // A change in the same clock tick as the read may have left the stamp
    // as it was; such an entry is checked against the bytes on disk.
    static bool racy(const Entry& e) { return e.stamp.changed + kRacyNs > e.readAt; }

    Entry* find(const QString& fileName)
    {
        for (Entry& e : m_entries)
            if (e.fileName == fileName)
                return &e;
        return nullptr;
    }
    void put(const QString& fileName, std::shared_ptr<const Ini> ini, const safeFile::Stamp& stamp,
             std::int64_t readAt)
    {
        Entry* e = find(fileName);
        if (!e) {
            if (m_entries.size() >= kEntries)
                m_entries.removeFirst();
            m_entries.append(Entry{fileName, {}, {}, 0});
            e = &m_entries.last();
        }
        e->ini = std::move(ini);
        e->stamp = stamp;
        e->readAt = readAt;
    }

    QMutex m_mutex;
    QList<Entry> m_entries;
};

ParseCache& cache()
{
    static ParseCache instance;
    return instance;
}

QByteArray serialize(const Ini& ini)
{
    QByteArray out;
    out.reserve(ini.bytes.size() + 64);
    if (ini.utf8)
        out.append(kBom);
    for (const Line& line : ini.lines)
        out.append(line.text).append(line.eol);
    return out;
}

profile::Error remember(profile::Error error)
{
    t_lastError = error;
    return error;
}

// One read-modify-write of the file: `change` edits the parse and the file
// is replaced once. Looks first without the lock, so that a change that
// changes nothing touches nothing (a read-only folder included); then, under
// the lock, reads the file again, as another process may have written it.
profile::Error transact(const QString& fileName, const std::function<void(Ini&)>& change)
{
    Loaded loaded = cache().load(fileName);
    if (loaded.info.error != profile::Error::None)
        return remember(loaded.info.error);
    Ini ini = *loaded.ini;
    change(ini);
    if (serialize(ini) == loaded.ini->bytes)
        return remember(profile::Error::None);

    const safeFile::Lock lock(fileName, kLockTimeoutMs);
    if (!lock.held())
        return remember(lock.error());
    safeFile::removeStaleTemporaries(fileName);
    loaded = cache().load(fileName);
    if (loaded.info.error != profile::Error::None)
        return remember(loaded.info.error);
    ini = *loaded.ini;
    change(ini);
    const QByteArray out = serialize(ini);
    if (out == loaded.ini->bytes)
        return remember(profile::Error::None);
    if (out.size() > profile::MaxBytes)
        return remember(profile::Error::TooLarge); // would never be read back
    if (const auto e = safeFile::checkWritable(fileName, loaded.info); e != profile::Error::None)
        return remember(e);
    safeFile::Stamp stamp;
    const std::int64_t before = safeFile::now();
    if (const auto e = safeFile::replace(fileName, out, loaded.info, &stamp); e != profile::Error::None)
        return remember(e);
    cache().store(fileName, std::make_shared<const Ini>(parse(out)), stamp, before);
    return remember(profile::Error::None);
}

std::optional<Range> findSection(const Ini& ini, const QString& name)
{
    for (const Range& r : ini.sections)
        if (sameName(ini.lines[r.header].name, name))
            return r;
    return std::nullopt;
}

qsizetype findKey(const Ini& ini, const Range& r, const QString& key)
{
    for (qsizetype i = r.begin; i < r.end; ++i)
        if (ini.lines[i].kind == Kind::Entry && sameName(ini.lines[i].name, key))
            return i;
    return -1;
}

// Gives line `index` a line end so that a line can follow it.
void endLine(Ini& ini, qsizetype index)
{
    if (index >= 0 && index < ini.lines.size() && ini.lines[index].eol.isEmpty())
        ini.lines[index].eol = kCrLf;
}

void insertLines(Ini& ini, qsizetype after, const QList<QByteArray>& texts)
{
    if (texts.isEmpty())
        return;
    endLine(ini, after);
    qsizetype at = after + 1;
    for (const QByteArray& t : texts)
        ini.lines.insert(at++, makeLine(t, ini.utf8));
    indexSections(ini);
}

void removeLines(Ini& ini, qsizetype from, qsizetype count)
{
    ini.lines.remove(from, count);
    indexSections(ini);
}

QByteArray headerText(const Ini& ini, const QString& section)
{
    return '[' + encode(section, ini.utf8) + ']';
}

QByteArray entryText(const Ini& ini, const QString& key, const QString& value)
{
    return encode(key, ini.utf8) + '=' + encode(value, ini.utf8);
}

QStringList sectionNames(const Ini& ini)
{
    QStringList names;
    for (const Range& r : ini.sections) {
        const QString& name = ini.lines[r.header].name;
        const bool seen = std::any_of(names.cbegin(), names.cend(), [&](const QString& n) { return sameName(n, name); });
        if (!seen) // a repeated header is never reached: the first one wins
            names.append(name);
    }
    return names;
}

// Fills a buffer with NUL-separated items in the way the list functions do.
int fillList(const QStringList& items, QString& buffer, int size)
{
    QString full;
    for (const QString& item : items)
        full.append(item).append(QChar(u'\0'));
    if (full.size() <= qsizetype(size) - 1) {
        buffer = full;
        return int(full.size());
    }
    if (size < 2) {
        buffer.clear();
        return 0;
    }
    buffer = full.left(size - 2).append(QChar(u'\0'));
    return size - 2;
}

// The change WritePrivateProfileString makes, on a parse.
void applyChange(Ini& ini, const profile::Change& c)
{
    const std::optional<Range> r = findSection(ini, c.section);
    if (!c.key) {
        if (r)
            removeLines(ini, r->header, r->end - r->header);
        return;
    }
    const qsizetype k = r ? findKey(ini, *r, *c.key) : -1;
    if (!c.value) {
        if (k >= 0)
            removeLines(ini, k, 1);
        return;
    }
    if (k >= 0) {
        // Keep the line as written up to its value, so "Key = x" stays spelt so.
        Line& line = ini.lines[k];
        qsizetype p = line.text.indexOf('=') + 1;
        while (p < line.text.size() && (line.text[p] == ' ' || line.text[p] == '\t'))
            ++p;
        line.text = line.text.left(p) + encode(*c.value, ini.utf8);
        classify(line, ini.utf8);
    } else if (r) {
        // After the section's last entry, so that blank lines and comments
        // that lead into the next section stay with it.
        qsizetype after = r->header;
        for (qsizetype i = r->begin; i < r->end; ++i)
            if (ini.lines[i].kind == Kind::Entry || ini.lines[i].kind == Kind::Other)
                after = i;
        insertLines(ini, after, {entryText(ini, *c.key, *c.value)});
    } else {
        insertLines(ini, ini.lines.size() - 1, {headerText(ini, c.section), entryText(ini, *c.key, *c.value)});
    }
}

} // namespace

namespace profile {

Error lastError()
{
    return t_lastError;
}

int GetPrivateProfileString(const std::optional<QString>& section, const std::optional<QString>& key,
                            const std::optional<QString>& defaultText, QString& buffer, int size,
                            const QString& fileName)
{
    const std::shared_ptr<const Ini> loaded = cache().load(fileName).ini;
    const Ini& ini = *loaded;
    if (!section)
        return fillList(sectionNames(ini), buffer, size);
    const std::optional<Range> r = findSection(ini, *section);
    if (!key) {
        QStringList keys;
        if (r)
            for (qsizetype i = r->begin; i < r->end; ++i)
                if (ini.lines[i].kind == Kind::Entry)
                    keys.append(ini.lines[i].name);
        return fillList(keys, buffer, size);
    }
    QString text = defaultText.value_or(QString());
    if (r)
        if (const qsizetype k = findKey(ini, *r, *key); k >= 0)
            text = ini.lines[k].value;
    if (size <= 0) {
        buffer.clear();
        return 0;
    }
    buffer = text.left(size - 1);
    return int(buffer.size());
}

bool WritePrivateProfileString(const std::optional<QString>& section, const std::optional<QString>& key,
                               const std::optional<QString>& value, const QString& fileName)
{
    if (!section) {
        remember(Error::None);
        return !key && !value; // a flush: every change is already on disk
    }
    return WritePrivateProfileChanges({Change{*section, key, value}}, fileName) == Error::None;
}

Error WritePrivateProfileChanges(const QList<Change>& changes, const QString& fileName)
{
    return transact(fileName, [&](Ini& ini) {
        for (const Change& c : changes)
            applyChange(ini, c);
    });
}

int GetPrivateProfileSection(const QString& section, QString& buffer, int size, const QString& fileName)
{
    const std::shared_ptr<const Ini> loaded = cache().load(fileName).ini;
    const Ini& ini = *loaded;
    QStringList items;
    if (const std::optional<Range> r = findSection(ini, section)) {
        for (qsizetype i = r->begin; i < r->end; ++i) {
            const Line& line = ini.lines[i];
            if (line.kind == Kind::Entry)
                items.append(line.name + u'=' + line.value);
            else if (line.kind == Kind::Other)
                items.append(line.name);
        }
    }
    return fillList(items, buffer, size);
}

bool WritePrivateProfileSection(const QString& section, const QString& text, const QString& fileName)
{
    QStringList items;
    for (const QString& item : text.split(QChar(u'\0'))) {
        if (item.isEmpty())
            break; // two NULs in a row end the list
        items.append(item);
    }
    return transact(fileName, [&](Ini& ini) {
               QList<QByteArray> texts;
               for (const QString& item : items)
                   texts.append(encode(item, ini.utf8));
               const std::optional<Range> r = findSection(ini, section);
               if (!r) {
                   texts.prepend(headerText(ini, section));
                   insertLines(ini, ini.lines.size() - 1, texts);
                   return;
               }
               // Blank lines that part this section from the next one stay.
               qsizetype end = r->end;
               while (end > r->begin && ini.lines[end - 1].kind == Kind::Blank)
                   --end;
               removeLines(ini, r->begin, end - r->begin);
               insertLines(ini, r->header, texts);
           }) == Error::None;
}

int GetPrivateProfileSectionNames(QString& buffer, int size, const QString& fileName)
{
    const std::shared_ptr<const Ini> loaded = cache().load(fileName).ini;
    return fillList(sectionNames(*loaded), buffer, size);
}

void removeStaleTemporaries(const QString& fileName)
{
    safeFile::removeStaleTemporaries(fileName);
}

} // namespace profile
