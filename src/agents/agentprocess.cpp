/*
 * Runs an AgentProcessWorker on a dedicated thread and turns its cross-thread launched and exited
 * signals into stored results that coroutines await. The worker is reached only through queued
 * calls, and the results are written on the main thread by the lambdas connected in the
 * constructor.
 */
#include "agentprocess.h"

#include "agentprocessworker.h"

#include <QCoroSignal>
#include <QThread>

AgentProcess::AgentProcess(AgentProcessSettings settings, QObject *parent)
    : QObject(parent)
    , m_thread(new QThread(this))
    , m_sandboxed(settings.sandboxed)
{
    m_worker = new AgentProcessWorker(std::move(settings));
    m_thread->setObjectName(QStringLiteral("agent process"));
    m_worker->moveToThread(m_thread);
    // The worker and its child are deleted on their own thread when it ends.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &AgentProcessWorker::launched, this,
            [this](bool ok, const QString &error, qint64 processGroup) {
                m_processGroup = processGroup;
                m_launchResult = ok ? Result<Success, QString>(Success{}) : Result<Success, QString>(error);
                Q_EMIT launched();
            });
    connect(m_worker, &AgentProcessWorker::exited, this, [this](int status, RunLogState logState) {
        m_logState = logState;
        m_exitStatus = status;
        Q_EMIT exited();
    });
    m_thread->start();
}

AgentProcess::~AgentProcess()
{
    m_thread->quit();
    // Blocks until the thread's loop has ended, after which the finished connection deletes the
    // worker on that thread.
    m_thread->wait();
}

QCoro::Task<Result<Success, QString>> AgentProcess::launch()
{
    QMetaObject::invokeMethod(m_worker, &AgentProcessWorker::start, Qt::QueuedConnection);
    // launched arrives through this thread's event loop, which cannot run before the coroutine
    // suspends, so the wait is skipped only when an earlier launch already stored a result.
    if (!m_launchResult)
        co_await qCoro(this, &AgentProcess::launched);
    co_return *m_launchResult;
}

QCoro::Task<int> AgentProcess::waitForExit()
{
    if (!m_exitStatus)
        co_await qCoro(this, &AgentProcess::exited);
    co_return *m_exitStatus;
}

void AgentProcess::terminate()
{
    QMetaObject::invokeMethod(m_worker, &AgentProcessWorker::terminate, Qt::QueuedConnection);
}
