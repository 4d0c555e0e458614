#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>

// Hands progress values reported on any thread to the main thread at most once per interval,
// always the latest value, so that a fast producer never floods the main thread.
class ProgressThrottle : public QObject
{
    Q_OBJECT

public:
    ProgressThrottle(int intervalMs, std::function<void(double)> deliver, QObject *parent = nullptr);

    // Any thread: remembers the value; the next tick delivers it.
    void report(double value);
    // Main thread: delivers a value that is still waiting, at once, and stops the ticks.
    void flush();

private:
    void deliverPending();

    std::function<void(double)> m_deliver;
    QTimer m_timer;
    std::atomic<double> m_latest{0.0};
    std::atomic<bool> m_pending{false};
};
