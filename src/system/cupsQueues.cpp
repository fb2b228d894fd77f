/*
 * Answers questions about the local scheduler's queues from two sources: IPP requests sent on the
 * caller's connection, and the system's and the user's lpoptions files. list() and facts() parse
 * the scheduler's replies, and defaultName() and userOptions() combine environment variables, both
 * files and finally the scheduler. Dest turns a queue name and its options into a libcups
 * destination record. Every reply is freed before its function returns, and cupsLastError() is
 * read right after cupsDoRequest(), because it holds the status of the last request made on this
 * thread.
 */
#include "system/cupsQueues.h"

#include "system/cupsText.h"

#include <QDir>
#include <QFile>

#include <iterator>

namespace cupsQueues {

namespace {

using cupsText::fromCups;

QString stringOf(ipp_t* response, const char* name)
{
    // IPP_TAG_ZERO matches the attribute whatever its value type; only its first value is read.
    ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_ZERO);
    return a ? fromCups(ippGetString(a, 0, nullptr)) : QString();
}

// One lpoptions file: the default it names, and each queue's options.
struct LpOptions
{
    QString defaultName;
    QHash<QString, QHash<QString, QString>> options;
};

// Reads lines of the form "Default name options" or "Dest name options". For example, "Default
// laser sides=two-sided-long-edge" gives defaultName "laser" and sides=two-sided-long-edge for
// laser. A later line wins: the last Default line sets the name, and a repeated option key
// overwrites the earlier value.
LpOptions readLpOptions(const QString& path)
{
    LpOptions lp;
    QFile file(path);
    // A small text file; anything larger is not one.
    if (file.size() > 256 * 1024 || !file.open(QIODevice::ReadOnly))
        return lp;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        const bool isDefault = line.startsWith("Default ");
        if (!isDefault && !line.startsWith("Dest "))
            continue;
        // 8 and 5 are the lengths of "Default " and "Dest ".
        const QByteArray rest = line.mid(isDefault ? 8 : 5).trimmed();
        const qsizetype space = rest.indexOf(' ');
        const QByteArray dest = space < 0 ? rest : rest.left(space);
        if (dest.contains('/')) // an instance: a preset, not the queue itself
            continue;
        const QString name = QString::fromUtf8(dest);
        if (isDefault)
            lp.defaultName = name;
        cups_option_t* opts = nullptr;
        // cupsParseOptions() splits the rest into name=value pairs; with no options there is
        // nothing to parse.
        const int count = space < 0 ? 0 : cupsParseOptions(rest.mid(space + 1).constData(), 0, &opts);
        // Looked up even with no options, so a bare "Dest name" line still gives the queue an
        // empty entry.
        QHash<QString, QString>& target = lp.options[name];
        for (int i = 0; i < count; ++i)
            target.insert(fromCups(opts[i].name), fromCups(opts[i].value));
        cupsFreeOptions(count, opts);
    }
    return lp;
}

QString systemLpOptions()
{
    const QByteArray root = qgetenv("CUPS_SERVERROOT");
    // The server root is CUPS_SERVERROOT when set, else /etc/cups.
    return QDir(root.isEmpty() ? QStringLiteral("/etc/cups") : QString::fromLocal8Bit(root))
        .filePath(QStringLiteral("lpoptions"));
}

QString userLpOptions()
{
    return QDir(QString::fromLocal8Bit(qgetenv("HOME"))).filePath(QStringLiteral(".cups/lpoptions"));
}

bool isQueue(const QString& name, const QList<Queue>& queues)
{
    for (const Queue& q : queues)
        if (q.name == name)
            return true;
    return false;
}

} // namespace

QList<Queue> list(http_t* http, bool* ok)
{
    static const char* const wanted[] = {"printer-name", "device-uri", "printer-info", "printer-uuid"};
    // Only the attributes Queue holds are asked for, which keeps the reply small.
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)),
                  nullptr, wanted);
    ipp_t* response = cupsDoRequest(http, request, "/");
    QList<Queue> queues;
    // A server without printers answers "not found".
    const bool answered = response && (cupsLastError() <= IPP_STATUS_OK_CONFLICTING
                                       || cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND);
    if (ok)
        *ok = answered;
    if (!answered) {
        ippDelete(response);
        return queues;
    }
    Queue current;
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // The reply separates printers with nameless separator attributes; a group without a
        // printer-name is dropped.
        if (!ippGetName(a)) { // the end of one printer's attributes
            if (!current.name.isEmpty())
                queues << current;
            current = Queue();
            continue;
        }
        const QByteArray name(ippGetName(a));
        if (name == "printer-name")
            current.name = fromCups(ippGetString(a, 0, nullptr));
        else if (name == "device-uri")
            current.deviceUri = fromCups(ippGetString(a, 0, nullptr));
        else if (name == "printer-info")
            current.info = fromCups(ippGetString(a, 0, nullptr));
        else if (name == "printer-uuid")
            current.uuid = fromCups(ippGetString(a, 0, nullptr));
    }
    // The last printer has no separator after it and is added here.
    if (!current.name.isEmpty())
        queues << current;
    ippDelete(response);
    return queues;
}

QString defaultName(http_t* http, const QList<Queue>& queues)
{
    QStringList candidates;
    // An unset or empty variable adds an empty candidate, which the loop skips.
    candidates << QString::fromLocal8Bit(qgetenv("LPDEST"));
    const QString printer = QString::fromLocal8Bit(qgetenv("PRINTER"));
    // PRINTER=lp is passed over and never taken as a choice.
    if (printer != QLatin1String("lp"))
        candidates << printer;
    candidates << readLpOptions(userLpOptions()).defaultName << readLpOptions(systemLpOptions()).defaultName;
    for (const QString& name : candidates)
        if (!name.isEmpty() && isQueue(name, queues))
            return name;

    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(http, request, "/");
    const QString server = response ? stringOf(response, "printer-name") : QString();
    ippDelete(response);
    // The scheduler's answer is checked the same way; list() never keeps an empty name, so an
    // empty answer fails here.
    return isQueue(server, queues) ? server : QString();
}

QString printerUri(const QString& name)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.toUtf8().constData());
    return QString::fromUtf8(uri);
}

Facts facts(http_t* http, const QString& name)
{
    static const char* const wanted[] = {"device-uri", "printer-state", "printer-make-and-model", "printer-location",
                                         "printer-info"};
    const QByteArray uri = printerUri(name).toUtf8();
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)),
                  nullptr, wanted);
    ipp_t* response = cupsDoRequest(http, request, "/");
    Facts f;
    // An unknown queue comes back with an error status, which leaves ok false and every field
    // empty.
    if (response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING) {
        f.ok = true;
        f.deviceUri = stringOf(response, "device-uri");
        if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
            f.state = ippGetInteger(a, 0);
        f.makeAndModel = stringOf(response, "printer-make-and-model");
        f.location = stringOf(response, "printer-location");
        f.info = stringOf(response, "printer-info");
    }
    ippDelete(response);
    return f;
}

QHash<QString, QString> userOptions(const QString& name)
{
    QHash<QString, QString> options = readLpOptions(systemLpOptions()).options.value(name);
    const QHash<QString, QString> user = readLpOptions(userLpOptions()).options.value(name);
    // The user's values are inserted over the system's, key by key.
    for (auto it = user.begin(); it != user.end(); ++it)
        options.insert(it.key(), it.value());
    return options;
}

Dest::Dest(const QString& name) : m_name(name.toUtf8())
{
    // m_dest.name points into m_name, which is declared first and lives as long as the record;
    // this is also why Dest cannot be copied.
    m_dest.name = m_name.data();
    const QHash<QString, QString> options = userOptions(name);
    for (auto it = options.begin(); it != options.end(); ++it)
        m_dest.num_options = cupsAddOption(it.key().toUtf8().constData(), it.value().toUtf8().constData(),
                                           m_dest.num_options, &m_dest.options);
    // Added last, so it replaces any printer-uri-supported option read from lpoptions.
    m_dest.num_options = cupsAddOption("printer-uri-supported", printerUri(name).toUtf8().constData(),
                                       m_dest.num_options, &m_dest.options);
}

Dest::~Dest()
{
    cupsFreeOptions(m_dest.num_options, m_dest.options);
}

} // namespace cupsQueues
