// The program's life on the desktop, with real sample agents run by the real runtime, a real
// window (offscreen) and stand-ins for the desktop's notification service and tray watcher on
// a session bus of this test's own: the run list after runs of both triggers, closing the window
// with and without a tray, notifications only while the window is not in front, their click,
// and the autostart entry. The tray icon itself is seen from outside, on starts of the real
// program on an X server of this test's own: with a StatusNotifierItem host or an XEmbed tray
// (which this test plays), there at start or coming later, its click and its menu.
#include "agentsmanager.h"
#include "appstate.h"
#include "autostartentry.h"
#include "chatfixtures.h"
#include "desktopnotifier.h"
#include "desktopsettings.h"
#include "director.h"
#include "helpers.h"
#include "logfile.h"
#include "runlistmodel.h"
#include "standinbus.h"
#include "storagemanager.h"
#include "testsupport.h"
#include "translations.h"

#include <QAbstractItemModelTester>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWindow>
#include <QXmlStreamReader>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;
using namespace ChatFixtures;

namespace
{

constexpr qint64 reportAgentId = 101;  // run_report: exit 0
constexpr qint64 failingAgentId = 104; // run_failing: exit 3
constexpr int runTimeoutMs = 20000;
const QString kStandInConnection = u"desktop-stand-ins"_s;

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

// An X server of this test alone, for the starts of the program below (the test itself draws
// offscreen), with a connection of the test's own to it. The server picks a free display number
// itself, so that the X servers of tests running side by side never collide.
class PrivateDisplay
{
public:
    bool start()
    {
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"800x600x24"_s,
                                   u"-nolisten"_s, u"tcp"_s});
        while (!m_server.canReadLine()) {
            if (!m_server.waitForReadyRead(20000))
                return false;
        }
        m_name = ':' + QString::fromLatin1(m_server.readLine().trimmed());
        m_connection = xcb_connect(m_name.toLatin1().constData(), &m_screen);
        if (xcb_connection_has_error(m_connection))
            return false;
        m_root = screenRoot();
        return true;
    }
    ~PrivateDisplay()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    QString name() const { return m_name; }
    int screen() const { return m_screen; }
    xcb_connection_t *connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const QByteArray &name) const
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, quint16(name.size()), name.constData()),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    bool exists(xcb_window_t window) const
    {
        xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        std::free(reply);
        return reply != nullptr;
    }

    // Whether a top-level window of process `pid` is shown.
    bool showsWindowOf(qint64 pid) const
    {
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        if (!tree)
            return false;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        bool shown = false;
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !shown; ++i)
            shown = windowPid(children[i]) == pid && isViewable(children[i]);
        std::free(tree);
        return shown;
    }

private:
    xcb_window_t screenRoot() const
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < m_screen; ++i)
            xcb_screen_next(&screens);
        return screens.data->root;
    }

    qint64 windowPid(xcb_window_t window) const
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, false, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        qint64 pid = -1;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = *static_cast<const quint32 *>(xcb_get_property_value(reply));
        std::free(reply);
        return pid;
    }

    bool isViewable(xcb_window_t window) const
    {
        xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return viewable;
    }

    QProcess m_server;
    QString m_name;
    int m_screen = 0;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

// An XEmbed system tray as panels without a StatusNotifierItem host have one: a window that owns
// the selection _NET_SYSTEM_TRAY_S<screen> and says so to every client with a MANAGER message on
// the root window; icons ask it to dock them with a message to that window. The tray ends with
// the destruction of its window.
class XEmbedTray
{
public:
    explicit XEmbedTray(const PrivateDisplay &display)
        : m_display(display)
        , m_window(xcb_generate_id(display.connection()))
        , m_opcode(display.atom("_NET_SYSTEM_TRAY_OPCODE"))
    {
        xcb_connection_t *connection = display.connection();
        const xcb_atom_t selection =
            display.atom("_NET_SYSTEM_TRAY_S" + QByteArray::number(display.screen()));
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, display.root(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection, m_window, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t manager = {};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = display.root();
        manager.type = display.atom("MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = m_window;
        xcb_send_event(connection, false, display.root(), XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&manager));
        xcb_flush(connection);
    }
    ~XEmbedTray()
    {
        xcb_destroy_window(m_display.connection(), m_window);
        xcb_flush(m_display.connection());
    }

    // The icon window of the last dock request, or none while none came.
    xcb_window_t dockedIcon()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_display.connection())) {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if ((event->response_type & ~0x80) == XCB_CLIENT_MESSAGE && message->window == m_window &&
                message->type == m_opcode && message->data.data32[1] == 0) // SYSTEM_TRAY_REQUEST_DOCK
                m_docked = message->data.data32[2];
            std::free(event);
        }
        return m_docked;
    }

private:
    const PrivateDisplay &m_display;
    xcb_window_t m_window;
    xcb_atom_t m_opcode;
    xcb_window_t m_docked = XCB_WINDOW_NONE;
};

// A start of the real program on the test's X display and session bus, in a home of its own,
// against the stand-in service; ended when the object goes.
class Program
{
public:
    bool start(const QStringList &arguments, const PrivateDisplay &display, const QUrl &service)
    {
        QProcessEnvironment environment = TestSupport::programEnvironment(m_home.path(), service, u"xcb"_s);
        environment.insert(u"DISPLAY"_s, display.name());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(VELMORAN_BINARY_DIR "/src/velmoran"), arguments);
        return m_process.waitForStarted(10000);
    }
    ~Program()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

    qint64 pid() const { return m_process.processId(); }
    QProcess &process() { return m_process; }

    // Its log says that the window drew its first frame.
    bool drewFirstFrame() const
    {
        const QString logs = m_home.path() + u"/state/Velmoran/logs"_s;
        for (const QString &name : LogFile::logFileNames(logs)) {
            QFile file(logs + u'/' + name);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains("First frame after"))
                return true;
        }
        return false;
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

// The id of the item labelled `label` in a menu layout of com.canonical.dbusmenu (an id, the
// item's properties and its children as variants), or -1.
int menuItemId(const QDBusArgument &layout, const QString &label)
{
    int id = -1;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    int found = properties.value(u"label"_s).toString() == label ? id : -1;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const int inChild = menuItemId(child.variant().value<QDBusArgument>(), label);
        if (found < 0)
            found = inChild;
    }
    layout.endArray();
    layout.endStructure();
    return found;
}

} // namespace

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

class TestDesktop : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    std::unique_ptr<QAbstractItemModelTester> m_runListTester;
    QWindow m_window;
    NotificationService m_notifications;
    TrayWatcher m_tray;
    PrivateDisplay m_display;
    int m_markers = 0;

    AgentsManager &manager() { return AgentsManager::shared(); }
    QString url(const QString &path) const { return m_service->baseURL().toString() + path; }
    static QDBusConnection standInBus()
    {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, kStandInConnection);
    }

    // The desktop's tray host starts or ends.
    static bool registerTrayWatcher()
    {
        return standInBus().registerService(u"org.kde.StatusNotifierWatcher"_s);
    }
    static bool unregisterTrayWatcher()
    {
        return standInBus().unregisterService(u"org.kde.StatusNotifierWatcher"_s);
    }

    // The tray item of the program `pid`: the bus connection it announced to the tray watcher,
    // while that serves the item (the icon is in the tray). Empty while there is none.
    QString trayItemOf(qint64 pid) const
    {
        const QStringList announced = m_tray.items();
        const auto item = std::find_if(announced.cbegin(), announced.cend(), [pid](const QString &name) {
            return standInBus().interface()->servicePid(name).value() == pid &&
                   callTrayItem(name, u"/StatusNotifierItem"_s, u"org.freedesktop.DBus.Properties"_s,
                                u"Get"_s, {u"org.kde.StatusNotifierItem"_s, u"Id"_s})
                           .type() == QDBusMessage::ReplyMessage;
        });
        return item != announced.cend() ? *item : QString();
    }

    static QDBusMessage callTrayItem(const QString &item, const QString &path, const QString &interface,
                                     const QString &method, const QVariantList &arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(item, path, interface, method);
        call.setArguments(arguments);
        return standInBus().call(call, QDBus::Block, 10000);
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

    // The notifications this program asked for, once all it asked for so far have arrived: a
    // marker asked for now, over the same connection, arrives after them (and is left out).
    QList<NotificationService::Call> settledNotifications()
    {
        const QString marker = u"marker %1"_s.arg(++m_markers);
        m_state->desktop()->notifier()->notify(-m_markers, marker, QString());
        const auto arrived = [&] {
            return std::any_of(m_notifications.calls.cbegin(), m_notifications.calls.cend(),
                               [&](const NotificationService::Call &call) { return call.summary == marker; });
        };
        if (!QTest::qWaitFor(arrived, 10000))
            qFatal("the marker notification did not arrive");
        m_notifications.calls.removeIf(
            [&](const NotificationService::Call &call) { return call.summary == marker; });
        return notifications();
    }

    AgentPtr listed(qint64 id) { return m_state->catalog()->agentWithId(id); }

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
        QVERIFY(startSession());
        QGuiApplication::setQuitOnLastWindowClosed(false);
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
        QVERIFY(bus.registerObject(u"/StatusNotifierWatcher"_s, &m_tray,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(m_display.start());

        QVERIFY(openState());
        m_runListTester = std::make_unique<QAbstractItemModelTester>(
            m_state->runs()->runList(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        setAgents({makeAgent(reportAgentId), makeAgent(failingAgentId)});
        m_window.resize(320, 200);
        m_state->desktop()->setWindow(&m_window);
        activateWindow();
    }

    // A tray watcher that a failed test left behind would follow the tests after it.
    void cleanup() { unregisterTrayWatcher(); }

    void cleanupTestCase()
    {
        m_state->runs()->stopAllAgents();
        m_runListTester.reset();
        closeState();
    }

    // Each run has its own log, kept beside the working directory's "director_log.txt", which
    // still holds the newest run's output.
    void runListAfterRunsOfBothTriggers()
    {
        m_state->catalog()->selectAgentWithId(reportAgentId);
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
                summary.endsWith(u" · Abgeschlossen · Isoliert"_s),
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
        QVERIFY(registerTrayWatcher());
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
        QTRY_COMPARE(notifications().size(), 2); // the run's end, while the window was hidden

        // Said once only; with background running off, closing quits again.
        activateWindow();
        QVERIFY(!m_window.close());
        QCOMPARE(settledNotifications().size(), 2);
        m_state->desktop()->settings()->setBackgroundRunning(false);
        activateWindow();
        QVERIFY(m_window.close());
        m_state->desktop()->settings()->setBackgroundRunning(true);
        QVERIFY(unregisterTrayWatcher());
        QTRY_VERIFY(!m_state->desktop()->settings()->trayAvailable());
        m_state->desktop()->setWindow(&m_window);
        activateWindow();
    }

    void notifiesOnlyWhileTheWindowIsNotInFront()
    {
        m_notifications.calls.clear();
        m_state->catalog()->selectAgentWithId(reportAgentId);
        const AgentPtr agent = listed(reportAgentId);
        // Later than the artifact messages of the runs before (stamped a second ahead), still fresh.
        const qint64 now = QDateTime::currentSecsSinceEpoch() + 2;
        activateWindow();
        m_state->conversation()->receive(
            makeMessage(u"Q-1"_s, ChatMessageType::Interactive, now, {{"text", "Approve?"}}), agent);
        QVERIFY(settledNotifications().isEmpty());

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
        m_state->conversation()->receive(makeMessage(u"Q-3"_s, ChatMessageType::Interactive, now - 60),
                                         agent);
        QTRY_COMPARE(notifications().size(), 2);
        QCOMPARE(settledNotifications().size(), 2);
        QCOMPARE(notifications()[1].body, u"report.pdf"_s);
        QCOMPARE(notifications()[1].replacesId, notifications()[0].id);

        m_state->desktop()->settings()->setNotificationsEnabled(false);
        m_state->conversation()->receive(makeMessage(u"Q-4"_s, ChatMessageType::Interactive, now + 1), agent);
        QCOMPARE(settledNotifications().size(), 2);
        m_state->desktop()->settings()->setNotificationsEnabled(true);

        // A run's end tells its exit status.
        QVERIFY(runToEnd(failingAgentId, [&] { m_state->runs()->runAgentWithId(failingAgentId); }));
        QTRY_COMPARE(notifications().size(), 3);
        QCOMPARE(notifications()[2].summary, u"Agent 104"_s);
        QVERIFY2(notifications()[2].body.contains(u"exit status 3"_s), qPrintable(notifications()[2].body));

        // Clicking it brings the window forward with that agent selected; unknown ids and
        // other actions do nothing. The signals arrive in order: once the click is handled, so
        // are the two before it.
        QSignalSpy activated(m_state->desktop()->notifier(), &DesktopNotifier::activated);
        Q_EMIT m_notifications.ActionInvoked(9999, u"default"_s);
        Q_EMIT m_notifications.ActionInvoked(notifications()[2].id, u"other"_s);
        QVERIFY(!m_window.isVisible());
        Q_EMIT m_notifications.ActionInvoked(notifications()[2].id, u"default"_s);
        QTRY_VERIFY(m_window.isVisible());
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toLongLong(), failingAgentId);
        QCOMPARE(m_state->catalog()->selectedAgent()->id(), failingAgentId);
    }

    // Text from an agent stays text on a service that renders body markup: no link, no image. The
    // capabilities are asked once, however many notifications follow.
    void notificationBodiesStayText_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("shown");
        const QString hostile = u"<a href=\"file:///etc/passwd\">open</a> & <img src=\"http://x/y.png\"/>"_s;
        QTest::newRow("renders markup")
            << QStringList{u"actions"_s, u"body"_s, u"body-markup"_s, u"body-hyperlinks"_s, u"body-images"_s}
            << u"&lt;a href=\"file:///etc/passwd\"&gt;open&lt;/a&gt; &amp; &lt;img src=\"http://x/y.png\"/&gt;"_s;
        QTest::newRow("plain text only") << QStringList{u"actions"_s, u"body"_s} << hostile;
    }

    void notificationBodiesStayText()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, shown);
        m_notifications.capabilities = capabilities;
        m_notifications.capabilityCalls = 0;
        const QString hostile = u"<a href=\"file:///etc/passwd\">open</a> & <img src=\"http://x/y.png\"/>"_s;
        DesktopNotifier notifier;
        const qsizetype before = m_notifications.calls.size();
        notifier.notify(1, u"Agent <b>1</b>"_s, hostile);
        notifier.notify(2, u"Agent 2"_s, u"second"_s);
        QTRY_COMPARE(m_notifications.calls.size(), before + 2);
        QCOMPARE(m_notifications.calls[before].body, shown);
        QCOMPARE(m_notifications.calls[before].summary, u"Agent <b>1</b>"_s);
        QCOMPARE(m_notifications.calls[before + 1].body, u"second"_s);
        notifier.notify(1, u"Agent 1"_s, hostile);
        QTRY_COMPARE(m_notifications.calls.size(), before + 3);
        QCOMPARE(m_notifications.calls.last().body, shown);
        QCOMPARE(m_notifications.capabilityCalls, 1);
        m_notifications.capabilities = {u"actions"_s, u"body"_s};
    }

    // The icon shows with either kind of tray, there at the start or coming later, and leaves
    // when the tray ends.
    void trayIconFollowsTheTray_data()
    {
        QTest::addColumn<bool>("statusNotifier"); // else an XEmbed tray
        QTest::addColumn<bool>("trayFirst");
        QTest::newRow("status notifier host at start") << true << true;
        QTest::newRow("status notifier host later") << true << false;
        QTest::newRow("XEmbed tray at start") << false << true;
        QTest::newRow("XEmbed tray later") << false << false;
    }

    void trayIconFollowsTheTray()
    {
        QFETCH(bool, statusNotifier);
        QFETCH(bool, trayFirst);
        std::unique_ptr<XEmbedTray> xembed;
        const auto startTray = [&] {
            if (!statusNotifier)
                xembed = std::make_unique<XEmbedTray>(m_display);
            return !statusNotifier || registerTrayWatcher();
        };
        if (trayFirst)
            QVERIFY(startTray());
        Program program;
        QVERIFY(program.start({}, m_display, m_service->baseURL()));
        QTRY_VERIFY_WITH_TIMEOUT(program.drewFirstFrame(), 20000);
        if (!trayFirst)
            QVERIFY(startTray());

        if (statusNotifier) {
            QTRY_VERIFY_WITH_TIMEOUT(!trayItemOf(program.pid()).isEmpty(), 10000);
            QVERIFY(unregisterTrayWatcher());
            QTRY_VERIFY_WITH_TIMEOUT(trayItemOf(program.pid()).isEmpty(), 10000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(xembed->dockedIcon() != XCB_WINDOW_NONE, 10000);
            const xcb_window_t icon = xembed->dockedIcon();
            QVERIFY(m_display.exists(icon));
            xembed.reset();
            QTRY_VERIFY_WITH_TIMEOUT(!m_display.exists(icon), 10000);
        }
        QCOMPARE(program.process().state(), QProcess::Running);
    }

    // Started at login with a tray, the window stays hidden until the icon is clicked; "Quit" in
    // the icon's menu ends the program.
    void trayIconClickShowsTheWindowAndQuitEnds()
    {
        QVERIFY(registerTrayWatcher());
        Program program;
        QVERIFY(program.start({u"--hidden"_s}, m_display, m_service->baseURL()));
        QTRY_VERIFY_WITH_TIMEOUT(!trayItemOf(program.pid()).isEmpty(), 20000);
        const QString item = trayItemOf(program.pid());
        QVERIFY(!m_display.showsWindowOf(program.pid()));

        const QString itemInterface = u"org.kde.StatusNotifierItem"_s;
        const QDBusMessage activated =
            callTrayItem(item, u"/StatusNotifierItem"_s, itemInterface, u"Activate"_s, {0, 0});
        QCOMPARE(activated.type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(m_display.showsWindowOf(program.pid()), 10000);

        const QString menuInterface = u"com.canonical.dbusmenu"_s;
        const QDBusMessage layout =
            callTrayItem(item, u"/MenuBar"_s, menuInterface, u"GetLayout"_s, {0, -1, QStringList()});
        QCOMPARE(layout.arguments().size(), 2);
        const int quit = menuItemId(layout.arguments().at(1).value<QDBusArgument>(), u"Quit"_s);
        QVERIFY(quit > 0);
        callTrayItem(item, u"/MenuBar"_s, menuInterface, u"Event"_s,
                     {quit, u"clicked"_s, QVariant::fromValue(QDBusVariant(QVariant(0))), 0u});
        QTRY_COMPARE_WITH_TIMEOUT(program.process().state(), QProcess::NotRunning, 10000);
        QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process().exitCode(), 0);
        QVERIFY(unregisterTrayWatcher());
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
    // The stand-ins below never meet other tests' programs.
    const PrivateBus bus;
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address());
    QGuiApplication app(argc, argv);
    EnglishTexts english;
    QCoreApplication::installTranslator(&english);
    TestDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
