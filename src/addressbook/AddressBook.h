#pragma once

#include "addressbook/mAddressFile.h"
#include "platform/Database.h"
#include "platform/Recordset.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QThread;
class QWidget;

// The address book's state, held by the main window for the whole run:
// bdAdr, the address file, and tbl, the record set of the current
// address-book command, which the address dialogs read their previews from.
//
// The file is opened on a thread of its own: checking its password takes a
// deliberate while, and the main window paints first. When the file cannot
// be used the user is told once, on the UI thread, and the window's address
// commands are disabled.
class AddressBook : public QObject
{
    Q_OBJECT
public:
    explicit AddressBook(QObject* parent = nullptr);
    // Waits for an opening still out.
    ~AddressBook() override;

    // Starts opening the file at path. When it cannot be used: the message
    // (a box owned by owner), then disable(). elsewhere is the address file
    // at the program's other place: when a new, empty file is started at path
    // while that one exists, the user is told where each is. A file opened
    // read-only because of its folder is told as well.
    void open(const QString& path, const QString& password, QWidget* owner, std::function<void()> disable,
              const QString& elsewhere = QString());
    // Hands the opening over now, waiting for it when it is not done: for a
    // command that needs the file before the opening came by itself.
    void finishOpening();
    // Opened, and fit for the commands.
    bool usable() const { return m_handled && m_usable; }
    // Opened for reading only; readOnlyReason() says why, as one sentence.
    bool readOnly() const { return usable() && !m_readOnlyReason.isEmpty(); }
    QString readOnlyReason() const { return m_readOnlyReason; }

    Database& bdAdr() { return m_bdAdr; }
    Recordset& tbl() { return m_tbl; }

    // Lets go of the file, whatever goes wrong; an opening still out is
    // waited for and dropped without a word.
    void close();

private:
    void hand();

    QThread* m_thread = nullptr;
    std::shared_ptr<mAddressFile::Opened> m_opened;
    QPointer<QWidget> m_owner;
    std::function<void()> m_disable;
    QString m_elsewhere;
    QString m_readOnlyReason;
    bool m_handled = false;
    bool m_usable = false;
    Database m_bdAdr;
    Recordset m_tbl;
};
