#pragma once

#include "platform/PrinterService.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;

// What start-up needs of the printers, asked of the print server on a thread
// of its own, so that the main window paints at once however slow the
// server or the printer is. The answer is handed over once, on the UI thread.
class PrinterStartup : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const PrinterService::Startup&)>;

    PrinterStartup(const PrinterService& printers, const QString& remembered, Handler handler,
                   QObject* parent = nullptr);
    // Waits for a question still out: its connection gives up within seconds.
    ~PrinterStartup() override;

    // Hands the answer over now, waiting for it when it is not in yet: for a
    // command that needs the printer before the answer came by itself.
    void finish();
    bool finished() const { return m_handled; }

private:
    void hand();

    QThread* m_thread = nullptr;
    std::shared_ptr<PrinterService::Startup> m_answer;
    Handler m_handler;
    bool m_handled = false;
};
