#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread: the handler only writes
// the signal's number to a pipe, whose reading end the event loop watches. Session and service
// managers end programs with these signals; receivers run the normal quit path instead of the
// program ending at once. One bridge at a time; the former dispositions return when it goes.
class SignalBridge : public QObject
{
    Q_OBJECT

public:
    explicit SignalBridge(QObject *parent = nullptr);
    ~SignalBridge() override;

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPipe();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};
