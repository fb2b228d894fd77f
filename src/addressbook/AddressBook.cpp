/*
 * Opens the address file on a worker thread and hands the result over on the UI thread, either
 * when the thread's finished signal arrives or earlier through finishOpening(). The worker writes
 * into a shared Opened object, and m_handled makes sure only the first handover takes effect.
 * close() waits for the thread and drops any result that is still pending.
 */
#include "addressbook/AddressBook.h"

#include "system/widgets/SystemMessageBox.h"

#include <QFileInfo>
#include <QThread>
#include <QWidget>

AddressBook::AddressBook(QObject* parent) : QObject(parent) {}

AddressBook::~AddressBook()
{
    close();
}

void AddressBook::open(const QString& path, const QString& password, QWidget* owner, std::function<void()> disable,
                       const QString& elsewhere)
{
    m_owner = owner;
    m_disable = std::move(disable);
    m_elsewhere = elsewhere;
    m_opened = std::make_shared<mAddressFile::Opened>();
    // The lambda holds its own shared_ptr, so the Opened it writes stays alive even after hand()
    // or close() releases m_opened.
    m_thread = QThread::create([path, password, opened = m_opened] {
        *opened = mAddressFile::OpenAddressFile(path, password);
    });
    connect(m_thread, &QThread::finished, this, &AddressBook::hand);
    m_thread->start();
}

void AddressBook::finishOpening()
{
    if (m_handled || !m_thread)
        return;
    m_thread->wait();
    hand();
}

void AddressBook::hand()
{
    // Both finishOpening() and the queued finished signal reach this point, and only the first
    // does the work. Because close() sets m_handled, a signal that arrives late does nothing.
    if (m_handled || !m_opened)
        return;
    m_handled = true;
    const std::shared_ptr<mAddressFile::Opened> opened = std::move(m_opened);
    m_bdAdr = std::move(opened->bdAdr);
    m_usable = opened->usable;
    if (!m_usable) {
        SystemMessageBox::show(m_owner, mAddressFile::failureMessage(*opened));
        if (m_disable)
            m_disable();
        return;
    }
    if (opened->readOnly != mAddressFile::ReadOnly::No)
        m_readOnlyReason = mAddressFile::readOnlyReason(*opened);
    // The else makes sure a new file placed beside an existing one gets only that notice, never
    // the read-only one as well.
    if (opened->created && !m_elsewhere.isEmpty() && QFileInfo::exists(m_elsewhere))
        SystemMessageBox::show(m_owner, mAddressFile::newFileNotice(opened->path, m_elsewhere));
    else if (opened->readOnly == mAddressFile::ReadOnly::Folder)
        SystemMessageBox::show(m_owner, mAddressFile::readOnlyNotice(*opened));
}

void AddressBook::close()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_handled = true;
    m_opened.reset();
    m_tbl.Close();
    m_bdAdr.Close();
}
