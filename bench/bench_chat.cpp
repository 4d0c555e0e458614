// A burst of chat messages for the selected agent, end to end: the stand-in service (on a thread
// of its own) writes 10,000 text frames on the chat socket; the client decodes, filters, stores
// and lists each one as the conversation screen would. Reports messages per second and the
// longest time the main thread went without serving its event loop.
#include "appstate.h"
#include "chathub.h"
#include "chatmessagelistmodel.h"
#include "devservice.h"
#include "secretvault.h"
#include "storecontext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

static constexpr int burstSize = 10000;
static constexpr int tickMs = 2;

// CPU time the calling thread has used so far.
static qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Runs `condition` checks while the event loop serves events, for at most `timeoutMs`.
static bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("HalberkBench"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoranBench"));
    QSettings().setValue(QStringLiteral("environment"), QStringLiteral("Dev"));

    // The service lives on its own thread, so that its sending does not count against the
    // client's main thread.
    QThread serviceThread;
    serviceThread.start();
    QObject serviceContext;
    serviceContext.moveToThread(&serviceThread);
    const auto onServiceThread = [&serviceContext](const std::function<void()> &work) {
        QMetaObject::invokeMethod(&serviceContext, work, Qt::BlockingQueuedConnection);
    };
    DevService *service = nullptr;
    onServiceThread([&service] {
        service = new DevService;
        service->listen(0);
    });
    qputenv("VELMORAN_SERVICE_URL", service->baseURL().toString().toUtf8());

    QTemporaryDir directory;
    auto opened = StoreContext::open(directory.filePath(QStringLiteral("Agent.store")));
    if (!opened) {
        std::fprintf(stderr, "store: %s\n", qPrintable(opened.error()));
        return 1;
    }
    std::unique_ptr<StoreContext> store = std::move(opened).value();
    SecretVault::shared().setKeychainEnabledForTesting(false);
    AppState state(false, store.get());
    User user;
    user.id = 7;
    user.accessToken = QStringLiteral("dev-token-ada");
    state.updateUser(user);

    Agent::Fields fields;
    fields.id = 101;
    fields.name = QStringLiteral("Weekly Report");
    fields.chatbotChannelId = QStringLiteral("channel-101");
    const AgentPtr agent = Agent::create(fields);
    state.catalog()->selectAgent(agent);
    ChatHub *hub = ChatHub::of(*service);
    const auto userConnections = [&] {
        int count = 0;
        onServiceThread([&] { count = hub->openUserConnections(fields.chatbotChannelId); });
        return count;
    };
    if (!waitFor([&] { return state.conversation()->chatBot()->isConnected() && userConnections() == 1; },
                 10000)) {
        std::fprintf(stderr, "the chat did not connect\n");
        return 1;
    }

    QList<QByteArray> frames;
    const qint64 timestamp = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < burstSize; ++i) {
        const nlohmann::json message{
            {"id", "burst-" + std::to_string(i)},
            {"msg_type", "text"},
            {"content", {{"text", "Message **" + std::to_string(i) + "** of the burst"}}},
            {"timestamp", timestamp}};
        frames.append(QByteArray::fromStdString(message.dump()));
    }

    // The main thread's heartbeat: the longest gap between two ticks is the longest block. The
    // same gap in the thread's CPU time leaves out the time the thread merely waited for a core
    // that other processes held.
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 lastCpu = threadCpuNs();
    qint64 longestGap = 0;
    qint64 longestCpuGap = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 nowNs = clock.nsecsElapsed();
        const qint64 cpuNs = threadCpuNs();
        longestGap = std::max(longestGap, nowNs - lastTick);
        longestCpuGap = std::max(longestCpuGap, cpuNs - lastCpu);
        lastTick = nowNs;
        lastCpu = cpuNs;
    });

    // The list keeps a window of the newest rows: what arrived is read from the inserted rows,
    // which must be the burst in the order sent, each message once.
    QStringList listedIds;
    ChatMessageListModel *list = state.conversation()->messages();
    QObject::connect(list, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int last) {
        for (int row = first; row <= last; ++row)
            listedIds.append(list->messages().at(row)->id());
    });
    clock.start();
    lastCpu = threadCpuNs();
    heartbeat.start(tickMs);
    QMetaObject::invokeMethod(hub, [hub, frames, channel = fields.chatbotChannelId] {
        for (const QByteArray &frame : frames)
            hub->sendRawToUsers(channel, frame);
    });
    const bool complete = waitFor([&] { return listedIds.size() >= burstSize; }, 120000);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    heartbeat.stop();
    bool inOrder = listedIds.size() == burstSize;
    for (int i = 0; inOrder && i < burstSize; ++i)
        inOrder = listedIds.at(i) == QStringLiteral("burst-%1").arg(i);

    std::printf("messages listed: %lld of %d, %s\n", qint64(listedIds.size()), burstSize,
                inOrder ? "in the order sent, each once" : "OUT OF ORDER, LOST OR DUPLICATED");
    std::printf("burst time: %.3f s, %.0f messages/s (target >= 30000)\n", seconds, burstSize / seconds);
    std::printf("longest main-thread gap: %.1f ms with a %d ms heartbeat (target <= 16)\n", longestGap / 1e6,
                tickMs);
    std::printf("longest main-thread CPU time between two ticks: %.1f ms\n", longestCpuGap / 1e6);
    std::printf("rows in the list model: %d\n", state.conversation()->messages()->rowCount());

    onServiceThread([service] { delete service; });
    serviceThread.quit();
    serviceThread.wait();
    return complete && inOrder ? 0 : 1;
}
