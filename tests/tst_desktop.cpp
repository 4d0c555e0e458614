// The program's life on the desktop, with real sample agents run by the real runtime, a real
// window (offscreen) and stand-ins for the desktop's notification service and tray watcher on
// a session bus of this test's own: the run list after runs of both triggers, closing the window
// with and without a tray, notifications only while the window is not in front, their click,
// and the autostart entry.
#include "agentsmanager.h"
#include "appstate.h"
#include "autostartentry.h"
#include "chatfixtures.h"
#include "desktopsettings.h"
#include "director.h"
#include "helpers.h"
#include "runlistmodel.h"
#include "storagemanager.h"
#include "testsupport.h"
#include "translations.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWindow>
#include <QXmlStreamReader>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using namespace ChatFixtures;

namespace
{

constexpr qint64 reportAgentId = 101;  // run_report: exit 0
constexpr qint64 failingAgentId = 104; // run_failing: exit 3
constexpr int runTimeoutMs = 20000;
const QString kStandInConnection = u"desktop-stand-ins"_s;

// A session bus of this test alone, so that the stand-ins below never meet other tests'
// programs. Started before the application object, stopped at exit.
class PrivateBus
{
public:
    PrivateBus()
    {
        FILE *output = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        char address[512] = {};
        char pid[32] = {};
        if (!output || !std::fgets(address, sizeof address, output) || !std::fgets(pid, sizeof pid, output))
            qFatal("no private session bus");
        ::pclose(output);
        m_pid = QByteArray(pid).trimmed().toInt();
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray(address).trimmed());
    }
    ~PrivateBus()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGTERM);
    }

private:
    int m_pid = 0;
};

// The program's English texts by their ids, read from its English translation source.
class EnglishTexts : public QTranslator
{
public:
    EnglishTexts()
    {
        QFile file(QStringLiteral(VELMORAN_SOURCE_DIR "/src/ui/i18n/velmoran_en.ts"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("no English texts");
        QXmlStreamReader xml(&file);
        QString id;
        while (!xml.atEnd()) {
            if (!xml.readNextStartElement())
                continue;
            if (xml.name() == u"message")
                id = xml.attributes().value(u"id"_s).toString();
            else if (xml.name() == u"translation")
                m_texts.insert(id, xml.readElementText());
        }
    }
    bool isEmpty() const override { return m_texts.isEmpty(); }
    QString translate(const char *, const char *id, const char *, int) const override
    {
        return m_texts.value(QString::fromUtf8(id));
    }

private:
    QHash<QString, QString> m_texts;
};

} // namespace

// A stand-in for the desktop's notification service (org.freedesktop.Notifications) that behaves as
// desktops do: every call is recorded, ids count up, a replaced notification keeps its id.
class NotificationService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString sender;
        uint replacesId = 0;
        QString summary;
        QString body;
        QStringList actions;
        uint id = 0;
    };
    QList<Call> calls;

public Q_SLOTS:
    uint Notify(const QString &, uint replacesId, const QString &, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &, int)
    {
        const uint id = replacesId != 0 ? replacesId : ++m_lastId;
        calls.append({message().service(), replacesId, summary, body, actions, id});
        return id;
    }
    QStringList GetCapabilities() { return {u"actions"_s, u"body"_s}; }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    uint m_lastId = 40;
};

// A tray watcher with a tray host registered, as a desktop with a tray has one.
class TrayWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return m_items; }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service) { m_items.append(service); }
    void RegisterStatusNotifierHost(const QString &) {}

private:
    QStringList m_items;
};

class TestDesktop : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DevService> m_service;
    QTemporaryDir m_storeDirectory;
    std::unique_ptr<StoreContext> m_store;
    std::unique_ptr<AppState> m_state;
    User m_user = signedInUser();
    QWindow m_window;
    NotificationService m_notifications;
    TrayWatcher m_tray;

    AgentsManager &manager() { return AgentsManager::shared(); }
    QString url(const QString &path) const { return m_service->baseURL().toString() + path; }
    static QDBusConnection standInBus()
    {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, kStandInConnection);
    }

    // The notifications this program asked for (the bus is ours, but to be sure).
    QList<NotificationService::Call> notifications() const
    {
        QList<NotificationService::Call> ours;
        for (const auto &call : m_notifications.calls) {
            if (call.sender == QDBusConnection::sessionBus().baseService())
                ours.append(call);
        }
        return ours;
    }

    AgentPtr listed(qint64 id) { return m_state->agentWithId(id); }

    // Starts a run the way the screens or the schedule loop do and waits for its end.
    bool runToEnd(qint64 agentId, const std::function<void()> &start)
    {
        const AgentPtr agent = listed(agentId);
        const int before = int(StorageManager::fetchRuns(agentId, 500, m_store.get()).size());
        start();
        return QTest::qWaitFor(
            [&] {
                const auto runs = StorageManager::fetchRuns(agentId, 1, m_store.get());
                return int(StorageManager::fetchRuns(agentId, 500, m_store.get()).size()) > before &&
                       !runs.isEmpty() && runs.first().outcome != RunOutcome::Running &&
                       agent->status() == Agent::Status::Ready;
            },
            runTimeoutMs);
    }

    void activateWindow()
    {
        m_window.show();
        m_window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&m_window));
        QVERIFY(m_state->desktop()->isWindowActive());
    }

    void deactivateWindow()
    {
        m_window.hide();
        QVERIFY(!m_state->desktop()->isWindowActive());
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        m_service = TestSupport::startService();
        for (const QString &name : {u"python"_s, u"modules"_s}) {
            const auto installed = TestSupport::await(manager().downloadPackage(
                name, QUrl(url(u"/packages/%1.zip"_s.arg(name))), name == u"python"_s, 0, 1, {}, {}));
            QVERIFY2(installed.ok(), installed.ok() ? "" : qPrintable(describe(installed.error())));
        }
        for (qint64 agentId : {reportAgentId, failingAgentId}) {
            const QMap<QString, QString> files{
                {u"agent.py"_s, url(u"/files/agents/%1/agent.py"_s.arg(agentId))}};
            QVERIFY(TestSupport::await(manager().downloadAgentFiles(agentId, files, m_user)).ok());
        }
        QDBusConnection bus = standInBus();
        QVERIFY(bus.registerObject(u"/org/freedesktop/Notifications"_s, &m_notifications,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(bus.registerService(u"org.freedesktop.Notifications"_s));

        QVERIFY(TestSupport::openStoreAndState(m_storeDirectory.path(), m_store, m_state));
        m_state->updateUser(m_user);
        m_state->setAgents({makeAgent(reportAgentId), makeAgent(failingAgentId)}, false, m_user);
        m_window.resize(320, 200);
        m_state->desktop()->setWindow(&m_window);
        activateWindow();
    }

    void cleanupTestCase()
    {
        manager().stopAllProcesses();
        m_state.reset();
    }

    // Each run has its own log, kept beside the working directory's "director_log.txt", which
    // still holds the newest run's output.
    void runListAfterRunsOfBothTriggers()
    {
        m_state->selectAgentWithId(reportAgentId);
        QVERIFY(runToEnd(reportAgentId, [&] { m_state->runs()->runAgentWithId(reportAgentId); }));
        const qint64 due = QDateTime::currentSecsSinceEpoch();
        listed(reportAgentId)->setSchedule(Schedule::Minute);
        listed(reportAgentId)->setScheduledAt(due);
        m_state->runs()->scheduleClock = [due] { return due; };
        QVERIFY(runToEnd(reportAgentId, [&] { m_state->runs()->runDueAgents(); }));

        RunListModel *runs = m_state->runs()->runList();
        QCOMPARE(runs->rowCount(), 2);
        const auto value = [runs](int row, RunListModel::Role role) {
            return runs->data(runs->index(row), role);
        };
        QCOMPARE(value(0, RunListModel::TriggerRole).toString(), u"schedule"_s);
        QCOMPARE(value(1, RunListModel::TriggerRole).toString(), u"runButton"_s);
        const QString directory = manager().agentDirectory(reportAgentId, m_user.id).value();
        for (int row : {0, 1}) {
            QCOMPARE(value(row, RunListModel::OutcomeRole).toString(), u"succeeded"_s);
            QCOMPARE(value(row, RunListModel::ExitStatusRole).toInt(), 0);
            QVERIFY(value(row, RunListModel::DurationRole).toLongLong() >= 0);
            QVERIFY(value(row, RunListModel::StartedAtRole).toDateTime().isValid());
            const QString log = value(row, RunListModel::LogFileRole).toString();
            QVERIFY2(log.startsWith(directory + u"runs/"_s), qPrintable(log));
            QVERIFY(readFile(log).endsWith("out: starting\nerr: warming up\nout: caf\xC3\xA9\nerr: done\n"));
        }
        QCOMPARE(readFile(Director::logPath(directory)),
                 readFile(value(0, RunListModel::LogFileRole).toString()));
        QVERIFY(value(0, RunListModel::StartedAtRole).toDateTime() >=
                value(1, RunListModel::StartedAtRole).toDateTime());

        // The texts the page shows are in the interface language and follow its changes.
        Translations translations(m_state.get(), nullptr);
        QCOMPARE(value(1, RunListModel::OutcomeTextRole).toString(), u"Finished"_s);
        QSignalSpy changed(runs, &QAbstractItemModel::dataChanged);
        m_state->setLanguage(AppEnums::Language::German);
        QVERIFY(changed.wait(5000));
        QCOMPARE(value(1, RunListModel::OutcomeTextRole).toString(), u"Abgeschlossen"_s);
        const QString summary = value(0, RunListModel::SummaryRole).toString();
        QVERIFY2(
            summary.startsWith(displayDateTime(value(0, RunListModel::StartedAtRole).toDateTime())) &&
                summary.contains(u" · Geplant · "_s + value(0, RunListModel::DurationTextRole).toString()) &&
                summary.endsWith(u" · Abgeschlossen"_s),
            qPrintable(summary));
        m_state->setLanguage(AppEnums::Language::English);
        QVERIFY(changed.wait(5000));
        QCOMPARE(value(1, RunListModel::OutcomeTextRole).toString(), u"Finished"_s);
        listed(reportAgentId)->setSchedule(Schedule::None);
    }

    void withoutTrayClosingQuits()
    {
        // The close goes through, so the program ends as its last window closes.
        QVERIFY(!m_state->desktop()->settings()->trayAvailable());
        QVERIFY(m_window.close());
        QVERIFY(!m_window.isVisible());
        QVERIFY(notifications().isEmpty());
        m_state->desktop()->setWindow(&m_window);
        activateWindow();
    }

    // Closed into the tray, the window is hidden, the program goes on and its schedules fire.
    void closedIntoTheTraySchedulesKeepFiring()
    {
        QDBusConnection bus = standInBus();
        QVERIFY(bus.registerObject(u"/StatusNotifierWatcher"_s, &m_tray,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(bus.registerService(u"org.kde.StatusNotifierWatcher"_s));
        QTRY_VERIFY(m_state->desktop()->settings()->trayAvailable());

        QVERIFY(!m_window.close());
        QVERIFY(!m_window.isVisible());
        QTRY_COMPARE(notifications().size(), 1);
        QVERIFY2(notifications().first().body.contains(u"tray icon"_s),
                 qPrintable(notifications().first().body));

        const qint64 due = QDateTime::currentSecsSinceEpoch();
        listed(reportAgentId)->setSchedule(Schedule::Minute);
        listed(reportAgentId)->setScheduledAt(due);
        m_state->runs()->scheduleClock = [due] { return due; };
        QVERIFY(runToEnd(reportAgentId, [&] { m_state->runs()->startScheduleLoop(); }));
        m_state->runs()->scheduleClock = [] { return qint64(0); };
        listed(reportAgentId)->setSchedule(Schedule::None);
        QCOMPARE(StorageManager::fetchRuns(reportAgentId, 1, m_store.get()).first().trigger,
                 RunTrigger::Schedule);
        QVERIFY(!m_window.isVisible());

        // Said once only; with background running off, closing quits again.
        activateWindow();
        QVERIFY(!m_window.close());
        QTest::qWait(200);
        QCOMPARE(notifications().size(), 2); // the second one is the run's end, not a second hint
        m_state->desktop()->settings()->setBackgroundRunning(false);
        activateWindow();
        QVERIFY(m_window.close());
        m_state->desktop()->settings()->setBackgroundRunning(true);
        QVERIFY(bus.unregisterService(u"org.kde.StatusNotifierWatcher"_s));
        QTRY_VERIFY(!m_state->desktop()->settings()->trayAvailable());
        m_state->desktop()->setWindow(&m_window);
        activateWindow();
    }

    void notifiesOnlyWhileTheWindowIsNotInFront()
    {
        m_notifications.calls.clear();
        m_state->selectAgentWithId(reportAgentId);
        const AgentPtr agent = listed(reportAgentId);
        // Later than the artifact messages of the runs before (stamped a second ahead), still fresh.
        const qint64 now = QDateTime::currentSecsSinceEpoch() + 2;
        activateWindow();
        m_state->conversation()->receive(
            makeMessage(u"Q-1"_s, ChatMessageType::Interactive, now, {{"text", "Approve?"}}), agent);
        QTest::qWait(200);
        QVERIFY(notifications().isEmpty());

        deactivateWindow();
        m_state->conversation()->receive(
            makeMessage(u"Q-2"_s, ChatMessageType::Interactive, now, {{"text", "Which one?"}}), agent);
        QTRY_COMPARE(notifications().size(), 1);
        QCOMPARE(notifications()[0].summary, u"Agent 101"_s);
        QCOMPARE(notifications()[0].body, u"Which one?"_s);
        // It replaces the agent's notification of the run before (shown while the window was hidden).
        QVERIFY(notifications()[0].id != 0);
        QVERIFY(notifications()[0].actions.contains(u"default"_s));

        // The agent's next notification replaces it; a stale or plain text message notifies not.
        m_state->conversation()->receive(makeMessage(u"F-1"_s, ChatMessageType::File, now,
                                                {{"text", "report"}, {"filename", "report.pdf"}}),
                                    agent);
        m_state->conversation()->receive(makeMessage(u"T-1"_s, ChatMessageType::Text, now), agent);
        m_state->conversation()->receive(makeMessage(u"Q-3"_s, ChatMessageType::Interactive, now - 60), agent);
        QTRY_COMPARE(notifications().size(), 2);
        QTest::qWait(200);
        QCOMPARE(notifications().size(), 2);
        QCOMPARE(notifications()[1].body, u"report.pdf"_s);
        QCOMPARE(notifications()[1].replacesId, notifications()[0].id);

        m_state->desktop()->settings()->setNotificationsEnabled(false);
        m_state->conversation()->receive(makeMessage(u"Q-4"_s, ChatMessageType::Interactive, now + 1), agent);
        QTest::qWait(200);
        QCOMPARE(notifications().size(), 2);
        m_state->desktop()->settings()->setNotificationsEnabled(true);

        // A run's end tells its exit status.
        QVERIFY(runToEnd(failingAgentId, [&] { m_state->runs()->runAgentWithId(failingAgentId); }));
        QTRY_COMPARE(notifications().size(), 3);
        QCOMPARE(notifications()[2].summary, u"Agent 104"_s);
        QVERIFY2(notifications()[2].body.contains(u"exit status 3"_s), qPrintable(notifications()[2].body));

        // Clicking it brings the window forward with that agent selected; unknown ids and
        // other actions do nothing.
        Q_EMIT m_notifications.ActionInvoked(9999, u"default"_s);
        Q_EMIT m_notifications.ActionInvoked(notifications()[2].id, u"other"_s);
        QTest::qWait(200);
        QVERIFY(!m_window.isVisible());
        Q_EMIT m_notifications.ActionInvoked(notifications()[2].id, u"default"_s);
        QTRY_VERIFY(m_window.isVisible());
        QCOMPARE(m_state->selectedAgent()->id(), failingAgentId);
    }

    void startAtLoginWritesAndRemovesTheEntry()
    {
        DesktopSettings *settings = m_state->desktop()->settings();
        QVERIFY(!settings->startAtLogin());
        settings->setStartAtLogin(true);
        QVERIFY(settings->startAtLogin());
        const QByteArray entry = readFile(AutostartEntry::filePath());
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nType=Application\n"));
        const QByteArray exec =
            "\nExec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\" --hidden\n";
        QVERIFY2(entry.contains(exec), entry.constData());
        settings->setStartAtLogin(false);
        QVERIFY(!settings->startAtLogin());
        QVERIFY(!QFile::exists(AutostartEntry::filePath()));
    }

    void execLineQuotesWhatTheDesktopWouldExpand_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << u"/opt/velmoran/velmoran"_s << u"\"/opt/velmoran/velmoran\" --hidden"_s;
        QTest::newRow("space") << u"/home/a b/velmoran"_s << u"\"/home/a b/velmoran\" --hidden"_s;
        QTest::newRow("quote, dollar, backtick") << u"/x/\"$`/v"_s << u"\"/x/\\\\\"\\\\$\\\\`/v\" --hidden"_s;
        QTest::newRow("backslash") << u"/x\\y"_s << u"\"/x\\\\\\\\y\" --hidden"_s;
        QTest::newRow("percent") << u"/100%/v"_s << u"\"/100%%/v\" --hidden"_s;
    }

    void execLineQuotesWhatTheDesktopWouldExpand()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(AutostartEntry::execLine(path), exec);
    }
};

int main(int argc, char *argv[])
{
    PrivateBus bus;
    QGuiApplication app(argc, argv);
    EnglishTexts english;
    QCoreApplication::installTranslator(&english);
    TestDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
