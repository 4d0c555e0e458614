// The local store under a long chat history: 1,000,000 messages over 1,000 agents. Measures
// loading the newest 100 messages of one agent (as records, and turned into messages), the
// sustained rate of saveChatMessage (one transaction per message, as the chat history saves),
// and the store file's size per message.
#include "storagemanager.h"
#include "storecontext.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

// 1,000 agents × 1,000 messages each gives the 1,000,000 rows written below.
constexpr int agentCount = 1000;
constexpr int messagesPerAgent = 1000;

// A JSON object with one text field; the number makes each row's content different.
QString contentText(qint64 number)
{
    return QStringLiteral("{\"text\":\"Message %1: the agent finished the step and wrote a short report.\"}")
        .arg(number);
}

// The benchmarks hand the store calls agents that carry nothing but an id.
AgentPtr agentWithId(qint64 id)
{
    Agent::Fields fields;
    fields.id = id;
    return Agent::create(fields);
}

// Main file plus its write-ahead log; a missing -wal file reports size 0, so the sum holds whether
// or not the log exists.
qint64 storeBytes(const QString &path)
{
    return QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
}

// The store with the whole history, made once for every benchmark of the run.
struct History {
    QTemporaryDir dir;
    std::unique_ptr<StoreContext> store;
    qint64 bytesPerMessage = 0;

    History()
    {
        const QString path = dir.filePath(QStringLiteral("Agent.store"));
        store = std::move(StoreContext::open(path)).value();
        StoreContext *context = store.get();
        // All million inserts run in one transaction; the lambda's first failure ends the loop and
        // becomes the transaction's result.
        const auto filled = context->transaction([&]() -> Result<Success, QString> {
            for (qint64 n = 0; n < qint64(agentCount) * messagesPerAgent; ++n) {
                // Rows interleave across agents: n = 2,345 goes to agent 345, so every agent gets
                // exactly 1,000 rows with rising timestamps.
                const qint64 agent = n % agentCount;
                // Ids end in n zero-padded to 12 digits, e.g. n = 42 ends in 000000000042, so all
                // 1,000,000 ids differ.
                auto inserted = context->execute(
                    QStringLiteral("INSERT INTO chat_message (id, agent_id, msg_type, content, timestamp)"
                                   " VALUES (?, ?, ?, ?, ?)"),
                    {QStringLiteral("9F1C2B7A-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')), agent,
                     QStringLiteral("text"), contentText(n), 1700000000 + n});
                if (!inserted)
                    return inserted;
            }
            return Success{};
        });
        if (!filled)
            qFatal("the history could not be written: %s", qPrintable(filled.error()));
        (void)context->select(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        bytesPerMessage = storeBytes(path) / (qint64(agentCount) * messagesPerAgent);
        std::printf("store file: %lld bytes per message\n", static_cast<long long>(bytesPerMessage));
    }

    // Built on the first call, from whichever benchmark runs first, and outside its timed loop
    // because each benchmark fetches the store before iterating.
    static History &shared()
    {
        static History history;
        return history;
    }
};

void BM_FetchNewest100(benchmark::State &state)
{
    StoreContext *context = History::shared().store.get();
    QList<AgentPtr> agents;
    // One agent per seeded id, so index++ % agentCount visits all 1,000 in turn.
    for (int id = 0; id < agentCount; ++id)
        agents.append(agentWithId(id));
    qint64 index = 0;
    for (auto _ : state) {
        const auto records = StorageManager::fetchChatMessages(*agents.at(index++ % agentCount), context);
        // Every agent has 1,000 rows, so any count but 100 marks the benchmark as failed.
        if (records.size() != 100)
            state.SkipWithError("not 100 records");
        benchmark::DoNotOptimize(records);
    }
    state.counters["bytes_per_message"] = double(History::shared().bytesPerMessage);
}
BENCHMARK(BM_FetchNewest100)->Unit(benchmark::kMicrosecond);

void BM_LoadNewest100AsMessages(benchmark::State &state)
{
    StoreContext *context = History::shared().store.get();
    const AgentPtr agent = agentWithId(421);
    for (auto _ : state) {
        const auto messages =
            StorageChatMessage::toChatMessages(StorageManager::fetchChatMessages(*agent, context));
        benchmark::DoNotOptimize(messages);
    }
}
BENCHMARK(BM_LoadNewest100AsMessages)->Unit(benchmark::kMicrosecond);

void BM_SaveChatMessage(benchmark::State &state)
{
    StoreContext *context = History::shared().store.get();
    const AgentPtr agent = agentWithId(7);
    qint64 number = 0;
    for (auto _ : state) {
        const ChatMessagePtr message = ChatMessagePtr::create(
            ChatMessage::newMessageId(), ChatMessageType::Text,
            AnyCodable::fromBytes(contentText(number).toUtf8()).value(), std::nullopt, 1800000000 + number);
        StorageManager::saveChatMessage(*message, *agent, context);
        ++number;
    }
    state.SetItemsProcessed(state.iterations());
}
// At least 3 s, timed as wall-clock time so waits on the disk count toward each save.
BENCHMARK(BM_SaveChatMessage)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
