/*
 * Loads the postal-code index on a worker thread and hands it to the owning object. load() starts
 * the thread only once, and the thread fills a shared slot, which stays null if opening fails.
 * take() runs when the thread finishes or from wait(); it moves the slot into m_index once and
 * emits loaded(). wait() blocks until loading has ended.
 */
#include "core/PostalTowns.h"

#include "core/PostalCodeIndex.h"

#include <QThread>

PostalTowns::PostalTowns(QString path, QObject* parent) : QObject(parent), m_path(std::move(path)) {}

PostalTowns::~PostalTowns()
{
    // Waits so that the thread, a child of this object, is not destroyed while it is still
    // running.
    if (m_thread)
        m_thread->wait();
}

void PostalTowns::load()
{
    if (m_thread)
        return;
    m_result = std::make_shared<std::shared_ptr<PostalCodeIndex>>();
    m_thread = QThread::create([path = m_path, result = m_result] {
        dbResult<std::shared_ptr<PostalCodeIndex>> opened = PostalCodeIndex::open(path);
        if (!opened)
            return;
        // The names' table is made here too, not at the first address checked.
        opened.value()->named(QString());
        *result = std::move(opened.value());
    });
    m_thread->setParent(this);
    connect(m_thread, &QThread::finished, this, &PostalTowns::take);
    m_thread->start();
}

std::shared_ptr<const PostalCodeIndex> PostalTowns::wait()
{
    load();
    m_thread->wait();
    take();
    return m_index;
}

void PostalTowns::take()
{
    if (m_taken)
        return;
    m_taken = true;
    m_index = std::move(*m_result);
    emit loaded();
}
