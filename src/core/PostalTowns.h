#pragma once

#include <QObject>
#include <QString>

#include <memory>

class PostalCodeIndex;
class QThread;

// The postal-code file's towns for checking addresses, read once on a thread
// of their own (reading them takes a good part of a second) and kept for
// the run. Until they are read, or when the file cannot be read, there are
// none: an address is then checked without its code and town looked up.
class PostalTowns : public QObject
{
    Q_OBJECT
public:
    explicit PostalTowns(QString path, QObject* parent = nullptr);
    ~PostalTowns() override;

    // Starts reading them; again does nothing.
    void load();
    // The towns read so far: null before they are, or when they cannot be.
    std::shared_ptr<const PostalCodeIndex> index() const { return m_index; }
    // The towns, read now if they are still being read (or were never asked for).
    std::shared_ptr<const PostalCodeIndex> wait();
    // Whether reading them is over and gave none: the file is missing or damaged.
    bool unreadable() const { return m_taken && !m_index; }

signals:
    void loaded();

private:
    void take();

    QString m_path;
    QThread* m_thread = nullptr;
    std::shared_ptr<std::shared_ptr<PostalCodeIndex>> m_result;
    std::shared_ptr<const PostalCodeIndex> m_index;
    bool m_taken = false;
};
