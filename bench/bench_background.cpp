// Memory over a long time in the background: real runs of a sample agent (recorded in the run
// history, whose limit drops the old ones with their logs) and chat messages received for the
// selected agent from the stand-in service, measured after the first tenth and at the end.
// Resident memory is read as the program leaves it (nothing is trimmed for the measurement), with
// the allocator's own count beside it: the heap the program holds, and what it freed but the
// allocator keeps. Usage: bench_background [runs] [messages]
// (defaults 1000 and 10000).
#include "agentsmanager.h"
#include "appstate.h"
#include "chathub.h"
#include "devservice.h"
#include "secretvault.h"
#include "storagemanager.h"
#include "storecontext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <nlohmann/json.hpp>

#include <malloc.h>

#include <cstdio>
#include <functional>
#include <memory>

static constexpr qint64 agentId = 104; // run_failing: a few lines of output, exit status 3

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

// Resident memory in KiB: all of it, and its anonymous (heap, stacks), file-backed and shared
// parts, so that growth can be told apart from pages of files that the kernel counts in.
struct Resident {
    qint64 total = -1;
    qint64 anonymous = -1;
    qint64 file = -1;
    qint64 shared = -1;
    // The allocator's own count: what the program holds, and what it has freed but the allocator
    // keeps (holes between held blocks that cannot be given back a page at a time).
    qint64 heapHeld = -1;
    qint64 heapFree = -1;
};

static Resident resident()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const struct mallinfo2 heap = mallinfo2();
    QFile status(QStringLiteral("/proc/self/status"));
    Resident kib;
    kib.heapHeld = qint64((heap.uordblks + heap.hblkhd) / 1024);
    kib.heapFree = qint64(heap.fordblks / 1024);
    if (!status.open(QIODevice::ReadOnly))
        return kib;
    const auto value = [](const QByteArray &line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLongLong();
    };
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            kib.total = value(line);
        else if (line.startsWith("RssAnon:"))
            kib.anonymous = value(line);
        else if (line.startsWith("RssFile:"))
            kib.file = value(line);
        else if (line.startsWith("RssShmem:"))
            kib.shared = value(line);
    }
    return kib;
}

static void printResident(const char *what, const Resident &kib)
{
    std::printf(
        "  %s: %lld KiB (anonymous %lld, files %lld, shared %lld); heap held %lld, freed but kept %lld\n",
        what, kib.total, kib.anonymous, kib.file, kib.shared, kib.heapHeld, kib.heapFree);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int totalRuns = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int totalMessages = argc > 2 ? std::atoi(argv[2]) : 10000;
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("HalberkBench"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoranBackgroundBench"));
    QSettings().setValue(QStringLiteral("environment"), QStringLiteral("Dev"));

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
    const QString base = service->baseURL().toString();
    qputenv("VELMORAN_SERVICE_URL", base.toUtf8());

    AgentsManager &manager = AgentsManager::shared();
    User user;
    user.id = 7;
    user.accessToken = QStringLiteral("dev-token-ada");
    for (const QString &name : {QStringLiteral("python"), QStringLiteral("modules")}) {
        bool done = false;
        manager
            .downloadPackage(name, QUrl(base + QStringLiteral("/packages/%1.zip").arg(name)),
                             name == QLatin1String("python"), 0, 1, {}, {})
            .then([&done](auto) { done = true; });
        waitFor([&] { return done; }, 120000);
    }
    bool fetched = false;
    manager
        .downloadAgentFiles(
            agentId, {{QStringLiteral("agent.py"), base + QStringLiteral("/files/agents/104/agent.py")}},
            user)
        .then([&fetched](auto) { fetched = true; });
    waitFor([&] { return fetched; }, 60000);

    QTemporaryDir directory;
    auto opened = StoreContext::open(directory.filePath(QStringLiteral("Agent.store")));
    if (!opened) {
        std::fprintf(stderr, "store: %s\n", qPrintable(opened.error()));
        return 1;
    }
    std::unique_ptr<StoreContext> store = std::move(opened).value();
    SecretVault::shared().setKeychainEnabledForTesting(false);
    AppState state(false, store.get());
    state.updateUser(user);
    Agent::Fields fields;
    fields.id = agentId;
    fields.name = QStringLiteral("Failing Report");
    fields.status = Agent::Status::Ready;
    fields.chatbotChannelId = QStringLiteral("channel-104");
    state.catalog()->setAgents({Agent::create(fields)}, false, user);
    ChatHub *hub = ChatHub::of(*service);
    if (!waitFor([&] { return state.conversation()->chatBot()->isConnected(); }, 10000)) {
        std::fprintf(stderr, "the chat did not connect\n");
        return 1;
    }

    int runs = 0;
    int messages = 0;
    int receivedBefore = 0;
    // The stand-in service runs in this process and notes every request and run trace it
    // receives. What it notes is dropped after each run, so that the memory measured is the
    // client's alone.
    const auto forgetServiceRecords = [&] {
        onServiceThread([service] {
            service->clearReceived();
            service->state()["run_traces"] = nlohmann::json::array();
        });
    };
    const auto runOnce = [&] {
        const AgentPtr agent = state.catalog()->agentWithId(agentId);
        state.runs()->runAgentWithId(agentId);
        waitFor([&] { return agent->status() == Agent::Status::Ready; }, 60000);
        forgetServiceRecords();
        ++runs;
    };
    const auto receive = [&](int count) {
        const qint64 timestamp = QDateTime::currentSecsSinceEpoch();
        QList<QByteArray> frames;
        for (int i = 0; i < count; ++i) {
            const nlohmann::json message{{"id", "m-" + std::to_string(messages + i)},
                                         {"msg_type", "text"},
                                         {"content", {{"text", "Message " + std::to_string(messages + i)}}},
                                         {"timestamp", timestamp}};
            frames.append(QByteArray::fromStdString(message.dump()));
        }
        // The list keeps a window of the newest rows, so what arrived is counted as inserted rows.
        int inserted = 0;
        const auto counting = QObject::connect(
            state.conversation()->messages(), &QAbstractItemModel::rowsInserted,
            [&inserted](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
        QMetaObject::invokeMethod(hub, [hub, frames] {
            for (const QByteArray &frame : frames)
                hub->sendRawToUsers(QStringLiteral("channel-104"), frame);
        });
        waitFor([&] { return inserted == count; }, 120000);
        QObject::disconnect(counting);
        messages += count;
    };
    // The same amount of both per step, so that any tenth of the work looks like any other.
    const auto work = [&](int runTarget, int messageTarget) {
        while (runs < runTarget) {
            runOnce();
            const int due = int(qint64(messageTarget) * runs / runTarget) - messages;
            if (due > 0)
                receive(due);
        }
    };
    // What the selected agent's page holds after a reselection: the newest 100 messages.
    const auto reselect = [&] {
        state.catalog()->selectAgentWithId(agentId);
        waitFor(
            [&] {
                return !state.conversation()->loading() && state.conversation()->chatBot()->isConnected();
            },
            10000);
    };

    QElapsedTimer clock;
    clock.start();
    work(totalRuns / 10, totalMessages / 10);
    receivedBefore = messages;
    const Resident firstListed = resident();
    const qsizetype listedAtFirst = state.conversation()->messages()->messages().size();
    reselect();
    const Resident firstReselected = resident();
    std::printf("after %d runs and %d messages (%lld listed):\n", runs, receivedBefore,
                qint64(listedAtFirst));
    printResident("with the conversation listed", firstListed);
    printResident("after reselecting the agent", firstReselected);

    work(totalRuns, totalMessages);
    const Resident lastListed = resident();
    const qsizetype listedAtEnd = state.conversation()->messages()->messages().size();
    reselect();
    const Resident lastReselected = resident();
    std::printf("after %d runs and %d messages (%lld listed):\n", runs, messages, qint64(listedAtEnd));
    printResident("with the conversation listed", lastListed);
    printResident("after reselecting the agent", lastReselected);
    const auto growth = [](qint64 first, qint64 last) {
        return 100.0 * double(last - first) / double(first);
    };
    std::printf("growth: %.1f %% with the conversation listed, %.1f %% after reselecting (target <= 5 %%); "
                "anonymous memory alone: %.1f %% and %.1f %%; heap held: %+lld KiB\n",
                growth(firstListed.total, lastListed.total),
                growth(firstReselected.total, lastReselected.total),
                growth(firstListed.anonymous, lastListed.anonymous),
                growth(firstReselected.anonymous, lastReselected.anonymous),
                lastReselected.heapHeld - firstReselected.heapHeld);
    std::printf(
        "runs kept in the history: %lld (limit %d); run logs on disk: %lld\n",
        qint64(StorageManager::fetchRuns(agentId, 100000, store.get()).size()),
        StorageManager::runHistoryLimit,
        qint64(QDir(manager.runLogDirectory(agentId, user.id).value()).entryList(QDir::Files).size()));
    std::printf("time: %.1f s\n", clock.elapsed() / 1000.0);

    state.runs()->stopAllAgents();
    onServiceThread([service] { delete service; });
    serviceThread.quit();
    serviceThread.wait();
    return 0;
}
