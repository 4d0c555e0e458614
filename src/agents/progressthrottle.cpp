/*
 * report only stores into the two atomics; the timer started here delivers the latest value on
 * this object's thread on each tick, and flush stops the timer and delivers once more.
 */
#include "progressthrottle.h"

ProgressThrottle::ProgressThrottle(int intervalMs, std::function<void(double)> deliver, QObject *parent)
    : QObject(parent)
    , m_deliver(std::move(deliver))
{
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ProgressThrottle::deliverPending);
    m_timer.start();
}

void ProgressThrottle::report(double value)
{
    m_latest.store(value);
    m_pending.store(true);
}

void ProgressThrottle::flush()
{
    m_timer.stop();
    deliverPending();
}

void ProgressThrottle::deliverPending()
{
    // Testing and clearing the flag in one step means a value already delivered is not delivered
    // again on the next tick.
    if (m_pending.exchange(false))
        m_deliver(m_latest.load());
}
