#include "profile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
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

struct Ini
{
    QByteArray bytes; // the file as read, to tell whether a change changed anything
    QList<Line> lines;
    bool unreadable = false; // there, but not readable: a change would lose its content
};

// A body of section lines: [begin, end), the header at begin - 1.
struct Range
{
    qsizetype header;
    qsizetype begin;
    qsizetype end;
};

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArray trimmed(const QByteArray& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

void classify(Line& line)
{
    line.name.clear();
    line.value.clear();
    const QByteArray t = trimmed(line.text);
    if (t.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (t[0] == ';') {
        line.kind = Kind::Comment;
    } else if (t[0] == '[') {
        line.kind = Kind::Header;
        const qsizetype close = t.indexOf(']', 1);
        line.name = cp1252::decode(trimmed(t.mid(1, close < 0 ? -1 : close - 1)));
    } else if (const qsizetype eq = t.indexOf('='); eq >= 0) {
        line.kind = Kind::Entry;
        line.name = cp1252::decode(trimmed(t.left(eq)));
        line.value = cp1252::decode(trimmed(t.mid(eq + 1)));
    } else {
        line.kind = Kind::Other;
        line.name = cp1252::decode(t);
    }
}

Line makeLine(const QByteArray& text)
{
    Line line;
    line.text = text;
    line.eol = kCrLf;
    classify(line);
    return line;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Ini load(const QString& fileName)
{
    Ini ini;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        ini.unreadable = f.exists();
        return ini;
    }
    ini.bytes = f.readAll();
    const QByteArray& b = ini.bytes;
    qsizetype pos = 0;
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
        classify(line);
        ini.lines.append(std::move(line));
    }
    return ini;
}

QByteArray serialize(const Ini& ini)
{
    QByteArray out;
    out.reserve(ini.bytes.size() + 64);
    for (const Line& line : ini.lines)
        out.append(line.text).append(line.eol);
    return out;
}

// Writes bytes to a new file beside `target` and renames it over `target`, so
// that the file is either the old one or the new one, never a mix: a write
// that fails (full disk, folder not writable) leaves the old file untouched.
// There is deliberately no fsync: under a busy disk it costs several
// milliseconds per change against a tenth of one without, the rename already
// keeps a crash of the program from leaving a half-written file, and the
// profile functions this stands in for wrote lazily from a cache anyway.
bool replaceFile(const QString& target, const QByteArray& bytes)
{
    QFile tmp;
    for (int attempt = 0;; ++attempt) {
        const quint32 tag = QRandomGenerator::global()->generate();
        tmp.setFileName(target + QStringLiteral(".~%1").arg(tag, 8, 16, QLatin1Char('0')));
        // Unbuffered so that a short write shows at once; NewOnly so that two
        // writers never share a temporary file.
        if (tmp.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (attempt == 15 || !QFile::exists(tmp.fileName()))
            return false; // not a name clash: the folder cannot take a file
    }
    const QFileInfo old(target);
    bool ok = tmp.write(bytes) == bytes.size();
    if (ok && old.exists())
        tmp.setPermissions(old.permissions());
    tmp.close();
    std::error_code ec;
    if (ok)
        std::filesystem::rename(std::filesystem::path(tmp.fileName().toStdU16String()),
                                std::filesystem::path(target.toStdU16String()), ec);
    if (!ok || ec) {
        QFile::remove(tmp.fileName());
        return false;
    }
    return true;
}

bool save(const Ini& ini, const QString& fileName)
{
    if (ini.unreadable)
        return false;
    const QByteArray out = serialize(ini);
    if (out == ini.bytes)
        return true; // nothing changed (or nothing to create): spare the disk
    // Through a link, the file it points at is the one to replace.
    const QFileInfo info(fileName);
    return replaceFile(info.isSymLink() ? info.symLinkTarget() : fileName, out);
}

std::optional<Range> findSection(const Ini& ini, const QString& name)
{
    const auto& lines = ini.lines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Kind::Header || !sameName(lines[i].name, name))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && lines[end].kind != Kind::Header)
            ++end;
        return Range{i, i + 1, end};
    }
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
        ini.lines.insert(at++, makeLine(t));
}

QByteArray headerText(const QString& section)
{
    return '[' + cp1252::encode(section) + ']';
}

QByteArray entryText(const QString& key, const QString& value)
{
    return cp1252::encode(key) + '=' + cp1252::encode(value);
}

QStringList sectionNames(const Ini& ini)
{
    QStringList names;
    for (const Line& line : ini.lines) {
        if (line.kind != Kind::Header)
            continue;
        const bool seen = std::any_of(names.cbegin(), names.cend(),
                                      [&](const QString& n) { return sameName(n, line.name); });
        if (!seen) // a repeated header is never reached: the first one wins
            names.append(line.name);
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

} // namespace

namespace profile {

int GetPrivateProfileString(const std::optional<QString>& section, const std::optional<QString>& key,
                            const std::optional<QString>& defaultText, QString& buffer, int size,
                            const QString& fileName)
{
    const Ini ini = load(fileName);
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
    if (!section)
        return !key && !value; // a flush: every change is already on disk
    Ini ini = load(fileName);
    const std::optional<Range> r = findSection(ini, *section);
    if (!key) {
        if (r)
            ini.lines.remove(r->header, r->end - r->header);
        return save(ini, fileName);
    }
    const qsizetype k = r ? findKey(ini, *r, *key) : -1;
    if (!value) {
        if (k >= 0)
            ini.lines.remove(k);
        return save(ini, fileName);
    }
    if (k >= 0) {
        // Keep the line as written up to its value, so "Key = x" stays spelt so.
        Line& line = ini.lines[k];
        qsizetype p = line.text.indexOf('=') + 1;
        while (p < line.text.size() && (line.text[p] == ' ' || line.text[p] == '\t'))
            ++p;
        line.text = line.text.left(p) + cp1252::encode(*value);
        classify(line);
    } else if (r) {
        // After the section's last entry, so that blank lines and comments
        // that lead into the next section stay with it.
        qsizetype after = r->header;
        for (qsizetype i = r->begin; i < r->end; ++i)
            if (ini.lines[i].kind == Kind::Entry || ini.lines[i].kind == Kind::Other)
                after = i;
        insertLines(ini, after, {entryText(*key, *value)});
    } else {
        insertLines(ini, ini.lines.size() - 1, {headerText(*section), entryText(*key, *value)});
    }
    return save(ini, fileName);
}

int GetPrivateProfileSection(const QString& section, QString& buffer, int size, const QString& fileName)
{
    const Ini ini = load(fileName);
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
    QList<QByteArray> texts;
    for (const QString& item : text.split(QChar(u'\0'))) {
        if (item.isEmpty())
            break; // two NULs in a row end the list
        texts.append(cp1252::encode(item));
    }
    Ini ini = load(fileName);
    const std::optional<Range> r = findSection(ini, section);
    if (!r) {
        texts.prepend(headerText(section));
        insertLines(ini, ini.lines.size() - 1, texts);
        return save(ini, fileName);
    }
    // Blank lines that part this section from the next one stay.
    qsizetype end = r->end;
    while (end > r->begin && ini.lines[end - 1].kind == Kind::Blank)
        --end;
    ini.lines.remove(r->begin, end - r->begin);
    insertLines(ini, r->header, texts);
    return save(ini, fileName);
}

int GetPrivateProfileSectionNames(QString& buffer, int size, const QString& fileName)
{
    return fillList(sectionNames(load(fileName)), buffer, size);
}

} // namespace profile
