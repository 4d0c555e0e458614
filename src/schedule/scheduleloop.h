#pragma once

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>

// The loop that looks for due agents: a task on the main thread that runs one pass, sleeps one
// second on the monotonic clock, and repeats until it is cancelled. Starting the loop again
// cancels the loop started before, so at most one loop of this object runs at a time.
class ScheduleLoop : public QObject
{
    Q_OBJECT

public:
    explicit ScheduleLoop(QObject *parent = nullptr);

    // Cancels the running loop, if any, and starts a fresh one whose first pass runs at once.
    void start(std::function<void()> pass);
    void cancel();
    bool isRunning() const { return m_running; }

    static constexpr std::chrono::milliseconds interval{1000};

private:
    QCoro::Task<> run(quint64 generation, std::function<void()> pass);
    bool isCurrent(quint64 generation) const { return m_running && generation == m_generation; }

    quint64 m_generation = 0;
    bool m_running = false;
};
