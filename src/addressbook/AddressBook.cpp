#include "addressbook/AddressBook.h"

#include "system/widgets/SystemMessageBox.h"

#include <QThread>
#include <QWidget>

AddressBook::AddressBook(QObject* parent) : QObject(parent) {}

AddressBook::~AddressBook()
{
    close();
}

void AddressBook::open(const QString& path, const QString& password, QWidget* owner, std::function<void()> disable)
{
    m_owner = owner;
    m_disable = std::move(disable);
    m_opened = std::make_shared<mAddressFile::Opened>();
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
    if (m_handled || !m_opened)
        return;
    m_handled = true;
    m_bdAdr = std::move(m_opened->bdAdr);
    m_usable = m_opened->usable;
    m_opened.reset();
    if (m_usable)
        return;
    SystemMessageBox::show(m_owner, mAddressFile::failureMessage());
    if (m_disable)
        m_disable();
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
