#pragma once

#include "frmMainUi.h"

#include <QMainWindow>
#include <QString>

class IPrinter;

// The start-up window, where the envelope is composed. Opening it restores
// the previous run's settings from Envolo.ini in the program folder; closing
// it by any means writes them back.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    frmMain(const QString& programFolder, IPrinter& printer, QWidget* parent = nullptr);
    ~frmMain() override;

    frmMainUi& ui() { return m_ui; }
    QString programFolder() const { return m_programFolder; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectCommands();
    void startUp();
    void shutDown();
    QString settingsPath() const;

    frmMainUi m_ui;
    QString m_programFolder;
    IPrinter& m_printer;
    bool m_shutDown = false;
};
