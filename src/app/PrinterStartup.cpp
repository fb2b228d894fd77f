/*
 * Asks the printer service its start-up question on a thread of its own and hands the answer to
 * the handler once. Either the thread's finished signal calls hand, or finish waits for the thread
 * and calls hand first; m_handled then turns the later call away.
 */
#include "app/PrinterStartup.h"

#include <QThread>

PrinterStartup::PrinterStartup(const PrinterService& printers, const QString& remembered, Handler handler,
                               QObject* parent)
    : QObject(parent), m_answer(std::make_shared<PrinterService::Startup>()), m_handler(std::move(handler))
{
    // The service is only read by the question; it outlives the window.
    m_thread = QThread::create([&printers, remembered, answer = m_answer] {
        *answer = printers.askForStartup(remembered);
    });
    // Connected before the thread starts, so an answer that comes at once still reaches hand.
    connect(m_thread, &QThread::finished, this, &PrinterStartup::hand);
    m_thread->start();
}

PrinterStartup::~PrinterStartup()
{
    m_thread->wait();
    delete m_thread;
}

void PrinterStartup::finish()
{
    if (m_handled)
        return;
    m_thread->wait();
    hand();
}

void PrinterStartup::hand()
{
    if (m_handled)
        return;
    m_handled = true;
    m_handler(*m_answer);
}
