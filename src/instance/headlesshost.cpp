#include "headlesshost.h"

#include "appstate.h"
#include "commandcall.h"
#include "commandline.h"
#include "instance.h"
#include "instancecommands.h"
#include "instancesocket.h"
#include "localrequest.h"
#include "logsink.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QUrlQuery>

#include <cstdio>

Q_LOGGING_CATEGORY(lcHeadless, "velmoran.headless")

namespace
{
// What holds the per-user socket, as far as its answer tells within two seconds.
enum class SocketHolder { Nobody, Command, Instance };

SocketHolder socketHolder(const QString &serverName)
{
    constexpr int answerTimeoutMs = 2000;
    CommandCall call;
    const QJsonObject request{{CommandKey::command, EnumTexts::rawValue(CommandName::Instance)}};
    if (!call.sendOver(serverName, request))
        return SocketHolder::Nobody;
    // An instance that does not answer in time, or answers without a kind, is taken for one.
    SocketHolder holder = SocketHolder::Instance;
    QEventLoop loop;
    QObject::connect(&call, &CommandCall::answered, &loop, [&holder, &loop](const QJsonObject &message) {
        const auto kind = EnumTexts::fromRawValue<InstanceKind>(message.value(CommandKey::kind).toString());
        if (kind == InstanceKind::Command)
            holder = SocketHolder::Command;
        else if (EnumTexts::fromRawValue<CommandError>(message.value(CommandKey::error).toString()) ==
                 CommandError::InstanceGone)
            holder = SocketHolder::Nobody; // it ended meanwhile
        loop.quit();
    });
    QTimer::singleShot(answerTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return holder;
}

// The first words of an agent's question, for the log: enough to recognise it, short of
// whatever the question goes on to carry.
QString firstWords(const QString &text)
{
    constexpr int wordCount = 8;
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.mid(0, wordCount).join(QLatin1Char(' ')) +
           (words.size() > wordCount ? QStringLiteral(" …") : QString());
}
} // namespace

HeadlessHost::HeadlessHost(Instance &instance, WindowOpener openWindow, QObject *parent)
    : QObject(parent)
    , m_instance(instance)
    , m_state(instance.state())
    , m_openWindow(std::move(openWindow))
{
    connect(&m_refreshTimer, &QTimer::timeout, this, &HeadlessHost::refresh);
    connect(m_state.conversation(), &Conversation::questionReceived, this,
            [](const AgentPtr &agent, const QString &text) {
                qCInfo(lcHeadless).noquote()
                    << "Agent" << agent->id() << "asks, waiting for a window:" << firstWords(text);
            });
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::start()
{
    connect(&m_state, &AppState::userChanged, this, &HeadlessHost::userChanged);
    connect(&m_state, &AppState::userRestoringChanged, this, &HeadlessHost::userChanged);
    userChanged();
}

void HeadlessHost::userChanged()
{
    if (m_state.userRestoring())
        return;
    const qint64 userId = m_state.user() ? m_state.user()->id : -1;
    if (userId == m_signedInUser)
        return;
    m_signedInUser = userId;
    if (userId < 0) {
        qCWarning(lcHeadless) << "Not signed in; sign in with: velmoran login";
        m_refreshTimer.stop();
        return;
    }
    qCInfo(lcHeadless) << "Running headless for user" << userId;
    startAgents();
}

QCoro::Task<> HeadlessHost::startAgents()
{
    QPointer<HeadlessHost> self(this);
    co_await InstanceCommands::runtimeInstalled(&m_state);
    if (!self || !m_state.user())
        co_return;
    refresh();
    m_state.runs()->startScheduleLoop();
    m_refreshTimer.start(refreshInterval);
}

void HeadlessHost::refresh()
{
    if (!m_state.user())
        return;
    QPointer<HeadlessHost> self(this);
    const AgentCatalog *catalog = m_state.catalog();
    const qint64 previous =
        catalog->selectedAgent() ? catalog->selectedAgent()->id() : catalog->lastSelectedAgentId();
    m_state.catalog()->fetchAgents(*m_state.user(), true).then([self, previous](bool fetched) {
        if (!self || !fetched)
            return;
        // The chat follows the agent selected last, also across starts.
        AgentCatalog *catalog = self->m_state.catalog();
        if (catalog->agentWithId(previous) && !catalog->agentList()->isSelected(previous))
            catalog->selectAgentWithId(previous);
    });
}

bool HeadlessHost::showWindow(QString *refusal)
{
    if (!hasWindowSystem()) {
        *refusal =
            QStringLiteral("Velmoran runs headless here, started without a display, so it cannot show a "
                           "window; stop it first to open the window, for example with: systemctl "
                           "--user stop velmoran");
        return false;
    }
    if (m_window) {
        m_state.desktop()->showWindow();
        return true;
    }
    m_window = m_openWindow(m_instance);
    if (!m_window) {
        *refusal = QStringLiteral("Velmoran runs headless here and could not open its window; see its log.");
        return false;
    }
    qCInfo(lcHeadless) << "Window opened on" << QGuiApplication::platformName();
    return true;
}

bool HeadlessHost::hasWindowSystem()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The platform of a headless start: the display it was started on where one is reachable, so that
// it can open its window later, and Qt's offscreen platform otherwise, also when the display
// cannot be reached.
void HeadlessHost::choosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb;offscreen");
    else if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    else
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A command acting alone holds the socket only while it lasts, and runs no schedules: the start
// waits for it to end rather than leave (a service manager would take that for a clean end).
bool HeadlessHost::claimSocket(InstanceSocket &socket)
{
    bool told = false;
    while (!socket.listen()) {
        const SocketHolder holder = socketHolder(socket.serverName());
        if (holder == SocketHolder::Instance)
            return false;
        if (holder == SocketHolder::Command && !std::exchange(told, true))
            std::fprintf(
                stderr, "%s\n",
                qPrintable(QStringLiteral("A velmoran command acting alone holds %1; starting once it ends.")
                               .arg(socket.serverName())));
        QThread::sleep(1);
    }
    return true;
}

bool HeadlessHost::hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int HeadlessHost::handOverWithoutDisplay(int argc, char *argv[], const std::optional<QUrl> &url)
{
    const QCoreApplication app(argc, argv);
    QString refusal;
    if (InstanceSocket::sendToRunningInstance(url.value_or(QUrl(QStringLiteral("velmoran:"))),
                                              InstanceSocket::defaultServerName(), 2000, &refusal) &&
        refusal.isEmpty())
        return 0;
    if (refusal.isEmpty())
        refusal =
            QStringLiteral("No display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set). "
                           "Run without a window with: velmoran --headless");
    std::fprintf(stderr, "%s\n", qPrintable(refusal));
    return 1;
}

int HeadlessHost::exec(int argc, char *argv[], const CommandLine &options, const WindowOpener &openWindow)
{
    choosePlatform();
    QGuiApplication app(argc, argv);
    // Closing the window leaves the instance running, as it was before the window opened.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    LogSink logging(options.verbose);
    InstanceSocket socket;
    if (!claimSocket(socket)) {
        std::fprintf(
            stderr, "%s\n",
            qPrintable(QStringLiteral("Velmoran is running already (%1).").arg(socket.serverName())));
        return 0;
    }
    auto instance = Instance::open(socket, InstanceKind::Headless, logging);
    if (!instance) {
        qCCritical(lcHeadless).noquote() << instance.error();
        return 1;
    }
    AppState &state = instance.value()->state();
    HeadlessHost host(*instance.value(), openWindow);
    // A callback of a browser on this machine completes a login; a start that wants the window
    // gets it where this instance has a display, and learns why not otherwise.
    QObject::connect(&socket, &InstanceSocket::urlReceived, &host,
                     [&state, &host](const QUrl &url, LocalRequest *request) {
                         if (QUrlQuery(url).hasQueryItem(QStringLiteral("state")))
                             return state.handleCallbackURL(url);
                         if (QString refusal; !host.showWindow(&refusal))
                             request->fail(CommandError::Refused, refusal);
                     });
    host.start();
    return app.exec();
}
