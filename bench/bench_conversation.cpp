// Opening a conversation in the real window: from selectAgent to the first frame that shows the
// agent's 100 stored messages scrolled to the newest, for a conversation of Markdown replies
// (paragraphs, lists, code, tables, quotes, links) against one of 100 plain-text rows, in the
// same run. Each round first shows an agent without messages, then one of the two, alternately
// so that machine load hits both alike. Prints the medians and their ratio.
// Usage: bench_conversation [rounds] (default 15).
#include "appstate.h"
#include "devservice.h"
#include "secretvault.h"
#include "storagemanager.h"
#include "storecontext.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "qmlplugins.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{

constexpr qint64 markdownAgentId = 101;
constexpr qint64 plainAgentId = 102;
constexpr qint64 emptyAgentId = 103;
constexpr int messageCount = 100;

const char *const markdownTexts[] = {
    "Here is the **weekly report** for your portfolio.\n\n- Total value: **$12,430.55** (+3.2 %)\n"
    "- Best performer: `ETH` (+8.1 %)\n- Worst performer: `DOGE` (-4.7 %)\n\nSee the "
    "[full dashboard](https://example.org/d) for details, or reply with *details*.",
    "## Summary\n\nI checked **24** sources and found three relevant articles:\n\n"
    "1. [Rates hold steady](https://news.example.org/a/1): the central bank kept rates.\n"
    "2. [Chip exports rise](https://news.example.org/a/2): up 12 % year on year.\n\n"
    "> Note: two sources were behind a paywall and were skipped.",
    "The script failed with this error:\n\n```python\nTraceback (most recent call last):\n"
    "  File \"agent.py\", line 42, in <module>\n    main()\nValueError: invalid literal\n```\n\n"
    "I will retry in **5 minutes**.",
    "| Coin | Price | 24 h |\n|:-----|------:|-----:|\n| BTC | 67,120 | +1.2 % |\n"
    "| ETH | 3,410 | +2.8 % |\n| SOL | 151.3 | -0.4 % |\n\nPrices at 09:00 UTC.",
    "Tasks for today:\n\n- [x] Collect the invoices\n- [ ] Send the reminders\n"
    "- [ ] File the ~~old~~ archived ones\n\nQuestions? Write to support@example.org.",
};

const char *const plainTexts[] = {
    "Here is the weekly report for your portfolio: the total value rose by three per cent.",
    "I checked twenty-four sources and found three relevant articles about rates and exports.",
    "The script failed and will be retried in five minutes; the interval is in the settings.",
    "Prices at nine in the morning: all of the five coins you follow moved by less than three.",
    "Tasks for today: collect the invoices, send the reminders and file the archived ones.",
};

void storeMessages(qint64 agentId, const char *const (&texts)[5], StoreContext *store)
{
    Agent::Fields fields;
    fields.id = agentId;
    const AgentPtr agent = Agent::create(fields);
    for (int i = 0; i < messageCount; ++i) {
        const nlohmann::json content{{"text", texts[i % 5]}};
        const auto message =
            ChatMessagePtr::create(QStringLiteral("m-%1-%2").arg(agentId).arg(i), ChatMessageType::Text,
                                   AnyCodable::read(content), std::nullopt, 1700000000 + i);
        StorageManager::saveChatMessage(*message, *agent, store);
    }
}

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> items{root};
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i]->objectName() == name)
            return items[i];
        items.append(items[i]->childItems());
    }
    return nullptr;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("HalberkBench"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoranConversationBench"));
    QSettings().setValue(QStringLiteral("environment"), QStringLiteral("Dev"));

    DevService service;
    service.listen(0);
    qputenv("VELMORAN_SERVICE_URL", service.baseURL().toString().toUtf8());
    QTemporaryDir directory;
    auto opened = StoreContext::open(directory.filePath(QStringLiteral("Agent.store")));
    if (!opened) {
        std::fprintf(stderr, "store: %s\n", qPrintable(opened.error()));
        return 1;
    }
    std::unique_ptr<StoreContext> store = std::move(opened).value();
    storeMessages(markdownAgentId, markdownTexts, store.get());
    storeMessages(plainAgentId, plainTexts, store.get());

    SecretVault::shared().setKeychainEnabledForTesting(false);
    QCoro::waitFor(SecretVault::shared().load());
    AppState state(false, store.get());
    User user;
    user.id = 7;
    user.accessToken = QStringLiteral("dev-token-ada");
    state.updateUser(user);
    QQmlApplicationEngine engine;
    loadMainWindow(engine);
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window ||
        !QTest::qWaitFor([&] { return state.catalog()->agentWithId(emptyAgentId) != nullptr; }, 20000)) {
        std::fprintf(stderr, "the console did not list the agents\n");
        return 1;
    }

    // The frame counts once the list shows all rows, is laid out and rests at its end.
    const auto listDrawn = [&] {
        QQuickItem *list = findItem(window->contentItem(), QStringLiteral("messageList"));
        return list && !state.conversation()->loading() && list->property("count").toInt() == messageCount &&
               list->property("atYEnd").toBool() && !list->property("moving").toBool() &&
               list->property("contentHeight").toReal() > list->height();
    };
    const auto showEmpty = [&] {
        state.catalog()->selectAgentWithId(emptyAgentId);
        return QTest::qWaitFor(
            [&] {
                QQuickItem *list = findItem(window->contentItem(), QStringLiteral("messageList"));
                return list && !state.conversation()->loading() && list->property("count").toInt() == 0;
            },
            10000);
    };
    // Milliseconds from the selection to the end of the first frame that shows the list drawn.
    // The render loop may swap on a thread of its own: the swap is looked at on the main thread,
    // through one connection that outlives every measurement.
    qint64 elapsed = -1;
    bool measuring = false;
    QElapsedTimer clock;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (measuring && listDrawn()) {
                elapsed = clock.elapsed();
                measuring = false;
            }
        },
        Qt::QueuedConnection);
    const auto timeToDrawn = [&](qint64 agentId) -> qint64 {
        elapsed = -1;
        measuring = true;
        clock.start();
        state.catalog()->selectAgentWithId(agentId);
        (void)QTest::qWaitFor([&] { return elapsed >= 0; }, 20000);
        measuring = false;
        return elapsed;
    };

    QList<qint64> markdownMs;
    QList<qint64> plainMs;
    for (int round = 0; round < rounds + 1; ++round) {
        for (const qint64 agentId : {plainAgentId, markdownAgentId}) {
            if (!showEmpty()) {
                std::fprintf(stderr, "the empty conversation did not show\n");
                return 1;
            }
            // The previous rows' delegates go away and the window settles before the clock starts.
            QTest::qWait(300);
            const qint64 ms = timeToDrawn(agentId);
            if (ms < 0) {
                std::fprintf(stderr, "the conversation of agent %lld was not drawn\n", agentId);
                return 1;
            }
            // The first round warms up the caches of both (fonts, glyphs, compiled bindings).
            if (round > 0)
                (agentId == markdownAgentId ? markdownMs : plainMs).append(ms);
        }
    }
    const qint64 markdown = median(markdownMs);
    const qint64 plain = median(plainMs);
    std::printf("selectAgent to 100 plain-text rows drawn: median %lld ms (min %lld, max %lld)\n", plain,
                *std::min_element(plainMs.begin(), plainMs.end()),
                *std::max_element(plainMs.begin(), plainMs.end()));
    std::printf(
        "selectAgent to 100 Markdown rows drawn: median %lld ms (min %lld, max %lld), %.2fx plain text "
        "(target <= 150 ms, <= 3x)\n",
        markdown, *std::min_element(markdownMs.begin(), markdownMs.end()),
        *std::max_element(markdownMs.begin(), markdownMs.end()),
        double(markdown) / double(std::max<qint64>(plain, 1)));
    return 0;
}
