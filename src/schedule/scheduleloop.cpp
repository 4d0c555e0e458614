#include "scheduleloop.h"

#include <QCoroTimer>
#include <QPointer>

ScheduleLoop::ScheduleLoop(QObject *parent)
    : QObject(parent)
{}

void ScheduleLoop::start(std::function<void()> pass)
{
    cancel();
    m_running = true;
    run(m_generation, std::move(pass));
}

void ScheduleLoop::cancel()
{
    // A loop checks its generation after every sleep; a newer generation ends it.
    ++m_generation;
    m_running = false;
}

QCoro::Task<> ScheduleLoop::run(quint64 generation, std::function<void()> pass)
{
    QPointer<ScheduleLoop> self(this);
    while (self && self->isCurrent(generation)) {
        pass();
        // QTimer measures on the monotonic clock; a precise timer adds no tolerance.
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        timer.start(interval);
        co_await timer;
    }
}
