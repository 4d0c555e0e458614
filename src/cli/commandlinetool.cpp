#include "commandlinetool.h"

#include "agentfolder.h"
#include "agentsmanager.h"
#include "appstate.h"
#include "commandcall.h"
#include "director.h"
#include "instance.h"
#include "instancecommands.h"
#include "logsink.h"
#include "signalbridge.h"
#include "terminaltext.h"
#include "translations.h"
#include "urlhandover.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace
{
const QString kOk = QStringLiteral("ok");
const QString kDone = QStringLiteral("done");
const QString kEvent = QStringLiteral("event");

void writeOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void say(const QString &text)
{
    writeOut(text.toUtf8() + '\n');
}

void complain(const QString &text)
{
    std::fprintf(stderr, "velmoran: %s\n", qPrintable(text));
}

QString orDash(const QJsonValue &value)
{
    const QString text = value.isDouble() ? QString::number(value.toInteger()) : value.toString();
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString lastRunText(const QJsonValue &run)
{
    if (!run.isObject())
        return QStringLiteral("-");
    const QJsonObject object = run.toObject();
    const QJsonValue status = object.value(QStringLiteral("exitStatus"));
    return object.value(QStringLiteral("outcome")).toString() +
           (status.isDouble() ? QStringLiteral(" (%1)").arg(status.toInt()) : QString());
}

// Columns padded to their widest cell.
QString table(const QList<QStringList> &rows)
{
    QList<qsizetype> widths;
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (widths.size() <= i)
                widths.append(0);
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    QStringList lines;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i)
            cells.append(i + 1 < row.size() ? row[i].leftJustified(widths[i]) : row[i]);
        lines.append(cells.join(QStringLiteral("  ")));
    }
    return lines.join(QLatin1Char('\n'));
}

// Why the run log `path` is not read, for the system's error number `error`.
QString unreadableLogText(const QString &path, int error)
{
    if (error == ELOOP)
        return QStringLiteral("The run log %1 is a symbolic link, which is not followed.").arg(path);
    if (error == EINVAL)
        return QStringLiteral("The run log %1 is not a regular file and is not read.").arg(path);
    return QStringLiteral("The run log %1 cannot be read: %2").arg(path, qt_error_string(error));
}

int exitStatusOf(const QString &kind)
{
    if (kind == QLatin1String("notSignedIn"))
        return CommandLineTool::NotSignedIn;
    if (kind == QLatin1String("unreachable"))
        return CommandLineTool::Unreachable;
    if (kind == QLatin1String("noSuchAgent"))
        return CommandLineTool::NoSuchAgent;
    if (kind == QLatin1String("notStarted") || kind == QLatin1String("busy"))
        return CommandLineTool::NotStarted;
    return CommandLineTool::Usage;
}
} // namespace

// Copies a run log to standard output: what it holds, and while following also what is added
// to it later (a short poll, as tail -f does where it cannot be told). A run announces its log
// before the agent's process has made it: the file is opened once it exists. The log lies in the
// agent's folder, where agent code may put anything in its place: it is opened once, relative to
// that folder, never through a link and only as a regular file, and at most Director::defaultMaxSize of it
// are read, the newest part of a longer log. On a terminal, the output's control characters are
// shown escaped (see TerminalText); in JSON each piece read is one object.
class LogFollower
{
public:
    LogFollower(const QString &path, bool json)
        : m_path(path)
        , m_json(json)
        , m_terminal(::isatty(STDOUT_FILENO) == 1)
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { readOn(); });
    }
    // 0 when the log is open, otherwise the system's error number (ENOENT while it is not there).
    int open()
    {
        if (m_file)
            return 0;
        if (m_path.isEmpty())
            return ENOENT;
        auto opened = AgentFolder::openForReading(AgentsManager::agentDirectoryOfRunLog(m_path), m_path);
        if (!opened)
            return opened.error();
        m_file = std::move(opened).value();
        return 0;
    }
    // Follows the log; `failed` gets the error number when it cannot be read.
    void start(std::function<void(int)> failed)
    {
        m_failed = std::move(failed);
        readOn();
        m_poll.start(100);
    }
    // Writes what the log holds beyond what was read, up to its end as it is now; `last` writes
    // out a character left incomplete at the end as well.
    void readOn(bool last = false)
    {
        if (const int error = open(); error != 0) {
            if (error != ENOENT && m_failed) {
                m_poll.stop();
                std::exchange(m_failed, {})(error);
            }
            return;
        }
        write(readToEnd(), last);
    }
    // The bytes from where reading stopped to the end of the log as it is now.
    QByteArray readToEnd()
    {
        const qint64 end = m_file->size();
        if (end - m_file->pos() > Director::defaultMaxSize) {
            complain(QStringLiteral("Skipping %1 bytes of the run log %2: more than a run log holds.")
                         .arg(end - Director::defaultMaxSize - m_file->pos())
                         .arg(m_path));
            m_file->seek(end - Director::defaultMaxSize);
        }
        return m_file->read(std::max<qint64>(0, end - m_file->pos()));
    }

private:
    void write(const QByteArray &bytes, bool last)
    {
        m_pending += bytes;
        // A character split between two reads is written whole with the second.
        const bool whole = last || (!m_json && !m_terminal);
        const qsizetype length = whole ? m_pending.size() : TerminalText::wholeLength(m_pending);
        if (length == 0)
            return;
        const QByteArray text = m_pending.first(length);
        m_pending.remove(0, length);
        if (m_json)
            writeOut(QJsonDocument(QJsonObject{{QStringLiteral("output"), QString::fromUtf8(text)}})
                         .toJson(QJsonDocument::Compact) +
                     '\n');
        else
            writeOut(m_terminal ? TerminalText::escaped(text) : text);
    }

    QString m_path;
    bool m_json;
    bool m_terminal;
    std::unique_ptr<QFile> m_file;
    QByteArray m_pending;
    std::function<void(int)> m_failed;
    QTimer m_poll;
};

bool CommandLineTool::isCommand(const QStringList &arguments)
{
    return arguments.size() > 1 && commandNames().contains(arguments.at(1));
}

QStringList CommandLineTool::commandNames()
{
    return {QStringLiteral("login"),    QStringLiteral("logout"), QStringLiteral("status"),
            QStringLiteral("agents"),   QStringLiteral("run"),    QStringLiteral("stop"),
            QStringLiteral("schedule"), QStringLiteral("logs")};
}

CommandLineTool::CommandLineTool(Options options)
    : m_options(std::move(options))
{}

CommandLineTool::~CommandLineTool() = default;

int CommandLineTool::exec(int argc, char *argv[])
{
    // Commands need no display; the offscreen platform stands in for one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Commands: login, logout, status, agents, run ID, stop ID, "
        "schedule ID none|minute|hour|day|week|month, logs ID [--run N] [--follow].\n"
        "Exit status: 0 success, 1 usage error, 2 not signed in, 3 service unreachable, 4 no such agent, "
        "5 the agent could not be started; run exits with the agent's status."));
    parser.addHelpOption();
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Write JSON for scripts."));
    const QCommandLineOption follow(QStringLiteral("follow"),
                                    QStringLiteral("logs: keep reading, as tail -f."));
    const QCommandLineOption run(QStringLiteral("run"), QStringLiteral("logs: the N-th latest run."),
                                 QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Write debug messages to standard error."));
    parser.addOptions({json, follow, run, verbose});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command."));
    parser.process(app);
    LogSink logging(parser.isSet(verbose));
    // A command keeps no log file: its standard error shows warnings and errors alone (all with
    // --verbose). On a server without a keychain every command would repeat the key-file notice,
    // which the headless instance logs once.
    if (!parser.isSet(verbose))
        QLoggingCategory::setFilterRules(
            QStringLiteral("*.debug=false\n*.info=false\nvelmoran.vault.warning=false"));

    Options options;
    options.arguments = parser.positionalArguments();
    options.command = options.arguments.takeFirst();
    options.json = parser.isSet(json);
    options.follow = parser.isSet(follow);
    bool runIsNumber = false;
    options.run = parser.value(run).toInt(&runIsNumber);
    if (!runIsNumber || options.run < 1) {
        complain(QStringLiteral("--run takes a number from 1 (the latest run)."));
        return Usage;
    }
    CommandLineTool tool(std::move(options));
    SignalBridge endSignals;
    QObject::connect(&endSignals, &SignalBridge::received, &tool, [&tool](int) {
        // The first interrupt stops the agent that `run` runs (or ends a follow); a second
        // one ends the command at once.
        if (tool.m_options.command != QLatin1String("run") || tool.m_stopAsked || tool.m_agentId < 0)
            return QCoreApplication::exit(130);
        tool.m_stopAsked = true;
        tool.request(
            {{QStringLiteral("command"), QStringLiteral("stop")}, {QStringLiteral("id"), tool.m_agentId}},
            [](const QJsonObject &) {});
    });
    QTimer::singleShot(0, &tool, &CommandLineTool::start);
    return app.exec();
}

bool CommandLineTool::connectInstance()
{
    const QString serverName = UrlHandover::defaultServerName();
    QLocalSocket probe;
    probe.connectToServer(serverName);
    if (probe.waitForConnected(500))
        return true;
    m_handover = std::make_unique<UrlHandover>(serverName);
    // Another start may have taken the socket meanwhile; then it is the instance.
    if (!m_handover->listen()) {
        m_handover.reset();
        return true;
    }
    auto opened = Instance::open(*m_handover, InstanceKind::Command);
    if (!opened) {
        complain(opened.error());
        return false;
    }
    m_instance = std::move(opened).value();
    AppState *state = &m_instance->state();
    m_translations = std::make_unique<Translations>(state, nullptr);
    // A browser on this machine hands its sign-in callback over as to any instance.
    connect(m_handover.get(), &UrlHandover::urlReceived, state,
            [state](const QUrl &url) { state->handleCallbackURL(url); });
    return true;
}

CommandCall *CommandLineTool::call(QJsonObject request)
{
    auto *call = new CommandCall(this);
    if (m_instance) {
        // Sent once the caller has connected to the answers.
        QTimer::singleShot(0, call, [this, call, request] { call->sendTo(m_instance->commands(), request); });
    } else if (!call->sendOver(UrlHandover::defaultServerName(), request)) {
        QTimer::singleShot(0, call, [call] {
            Q_EMIT call->answered(
                {{kDone, true},
                 {kOk, false},
                 {QStringLiteral("error"), QStringLiteral("instanceGone")},
                 {QStringLiteral("message"), QStringLiteral("The running instance does not answer.")}});
        });
    }
    return call;
}

CommandCall *CommandLineTool::request(QJsonObject request, std::function<void(const QJsonObject &)> done)
{
    CommandCall *sent = call(std::move(request));
    connect(sent, &CommandCall::answered, this, [this, done](const QJsonObject &answer) {
        if (!answer.value(kDone).toBool())
            return;
        if (answer.value(kOk).toBool())
            done(answer);
        else
            fail(answer);
    });
    return sent;
}

void CommandLineTool::finish(int status)
{
    if (m_follower)
        m_follower->readOn(true);
    QCoreApplication::exit(status);
}

void CommandLineTool::fail(const QJsonObject &answer)
{
    const QString kind = answer.value(QStringLiteral("error")).toString();
    if (m_options.json)
        printJson(answer);
    else
        complain(answer.value(QStringLiteral("message")).toString());
    finish(exitStatusOf(kind));
}

void CommandLineTool::printJson(const QJsonObject &object)
{
    QJsonObject shown = object;
    shown.remove(QStringLiteral("version"));
    shown.remove(kDone);
    writeOut(QJsonDocument(shown).toJson(QJsonDocument::Compact) + '\n');
}

void CommandLineTool::start()
{
    static const QHash<QString, int> argumentCounts{
        {QStringLiteral("login"), 0},    {QStringLiteral("logout"), 0}, {QStringLiteral("status"), 0},
        {QStringLiteral("agents"), 0},   {QStringLiteral("run"), 1},    {QStringLiteral("stop"), 1},
        {QStringLiteral("schedule"), 2}, {QStringLiteral("logs"), 1}};
    const QString &command = m_options.command;
    if (m_options.arguments.size() != argumentCounts.value(command)) {
        complain(QStringLiteral("\"%1\" takes %2 argument(s); see velmoran --help.")
                     .arg(command)
                     .arg(argumentCounts.value(command)));
        return finish(Usage);
    }
    if (!m_options.arguments.isEmpty()) {
        bool isNumber = false;
        m_agentId = m_options.arguments.first().toLongLong(&isNumber);
        if (!isNumber) {
            complain(QStringLiteral("\"%1\" is not an agent id.").arg(m_options.arguments.first()));
            return finish(Usage);
        }
    }
    if (!connectInstance())
        return finish(Usage);
    const QHash<QString, void (CommandLineTool::*)()> commands{
        {QStringLiteral("status"), &CommandLineTool::status},
        {QStringLiteral("agents"), &CommandLineTool::agents},
        {QStringLiteral("run"), &CommandLineTool::run},
        {QStringLiteral("stop"), &CommandLineTool::stop},
        {QStringLiteral("schedule"), &CommandLineTool::schedule},
        {QStringLiteral("logs"), &CommandLineTool::logs},
        {QStringLiteral("login"), &CommandLineTool::login},
        {QStringLiteral("logout"), &CommandLineTool::logout}};
    (this->*commands.value(command))();
}

void CommandLineTool::status()
{
    const bool instanceRunning = !m_instance;
    request(
        {{QStringLiteral("command"), QStringLiteral("status")}}, [this, instanceRunning](QJsonObject answer) {
            answer.insert(QStringLiteral("instanceRunning"), instanceRunning);
            if (!instanceRunning)
                answer.remove(QStringLiteral("pid"));
            if (m_options.json) {
                printJson(answer);
                return finish(Success);
            }
            const QJsonObject user = answer.value(QStringLiteral("user")).toObject();
            say(QStringLiteral("Signed in as %1 (user %2)")
                    .arg(user.value(QStringLiteral("email")).toString())
                    .arg(user.value(QStringLiteral("id")).toInteger()));
            say(instanceRunning
                    ? QStringLiteral("Instance: running%1, pid %2")
                          .arg(answer.value(QStringLiteral("headless")).toBool() ? QStringLiteral(" headless")
                                                                                 : QString())
                          .arg(answer.value(QStringLiteral("pid")).toInteger())
                    : QStringLiteral("Instance: not running"));
            QStringList running;
            for (const QJsonValue agent : answer.value(QStringLiteral("running")).toArray())
                running.append(QStringLiteral("%1 %2").arg(orDash(agent[QStringLiteral("id")]),
                                                           agent[QStringLiteral("name")].toString()));
            say(QStringLiteral("Running: %1")
                    .arg(running.isEmpty() ? QStringLiteral("none") : running.join(QStringLiteral(", "))));
            QList<QStringList> rows{{QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("SCHEDULE"),
                                     QStringLiteral("NEXT RUN")}};
            for (const QJsonValue agent : answer.value(QStringLiteral("schedules")).toArray())
                rows.append({orDash(agent[QStringLiteral("id")]), agent[QStringLiteral("name")].toString(),
                             agent[QStringLiteral("schedule")].toString(),
                             orDash(agent[QStringLiteral("nextRun")])});
            say(rows.size() > 1 ? QStringLiteral("Schedules:\n") + table(rows)
                                : QStringLiteral("Schedules: none"));
            finish(Success);
        });
}

void CommandLineTool::agents()
{
    request({{QStringLiteral("command"), QStringLiteral("agents")}}, [this](const QJsonObject &answer) {
        const QJsonArray agents = answer.value(QStringLiteral("agents")).toArray();
        if (m_options.json) {
            writeOut(QJsonDocument(agents).toJson(QJsonDocument::Compact) + '\n');
            return finish(Success);
        }
        QList<QStringList> rows{{QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("STATUS"),
                                 QStringLiteral("SCHEDULE"), QStringLiteral("NEXT RUN"),
                                 QStringLiteral("LAST RUN")}};
        for (const QJsonValue agent : agents)
            rows.append(
                {orDash(agent[QStringLiteral("id")]), agent[QStringLiteral("name")].toString(),
                 agent[QStringLiteral("status")].toString(), agent[QStringLiteral("schedule")].toString(),
                 orDash(agent[QStringLiteral("nextRun")]), lastRunText(agent[QStringLiteral("lastRun")])});
        say(table(rows));
        finish(Success);
    });
}

// Streams the run log while the agent runs and exits with its status.
void CommandLineTool::run()
{
    CommandCall *sent =
        call({{QStringLiteral("command"), QStringLiteral("run")}, {QStringLiteral("id"), m_agentId}});
    connect(sent, &CommandCall::answered, this, [this](const QJsonObject &answer) {
        if (answer.value(kEvent) == QLatin1String("started"))
            return follow(answer.value(QStringLiteral("log")).toString());
        if (!answer.value(kDone).toBool())
            return;
        if (!answer.value(kOk).toBool())
            return fail(answer);
        const int status = answer.value(QStringLiteral("status")).toInt();
        if (m_follower)
            m_follower->readOn(true);
        if (m_options.json)
            printJson(answer);
        // A status beyond what an exit status holds (a signal's) is reported as 255.
        finish(status >= 0 && status <= 255 ? status : 255);
    });
}

// Streams the run's log; the run goes on when it cannot be read.
void CommandLineTool::follow(const QString &logFile)
{
    m_follower = std::make_unique<LogFollower>(logFile, m_options.json);
    m_follower->start([logFile](int error) { complain(unreadableLogText(logFile, error)); });
}

void CommandLineTool::failUnreadableLog(const QString &logFile, int error)
{
    fail({{kOk, false},
          {QStringLiteral("error"), QStringLiteral("unreadableLog")},
          {QStringLiteral("message"), unreadableLogText(logFile, error)}});
}

void CommandLineTool::stop()
{
    request({{QStringLiteral("command"), QStringLiteral("stop")}, {QStringLiteral("id"), m_agentId}},
            [this](const QJsonObject &answer) {
                if (m_options.json)
                    printJson(answer);
                else
                    say(answer.value(QStringLiteral("wasRunning")).toBool()
                            ? QStringLiteral("Stopped.")
                            : QStringLiteral("It was not running."));
                finish(Success);
            });
}

void CommandLineTool::schedule()
{
    request({{QStringLiteral("command"), QStringLiteral("schedule")},
             {QStringLiteral("id"), m_agentId},
             {QStringLiteral("schedule"), m_options.arguments.at(1)}},
            [this](const QJsonObject &answer) {
                if (m_options.json)
                    printJson(answer);
                else
                    say(QStringLiteral("%1: %2, next run %3")
                            .arg(answer.value(QStringLiteral("name")).toString(),
                                 answer.value(QStringLiteral("schedule")).toString(),
                                 orDash(answer.value(QStringLiteral("nextRun")))));
                finish(Success);
            });
}

void CommandLineTool::logs()
{
    request({{QStringLiteral("command"), QStringLiteral("logs")},
             {QStringLiteral("id"), m_agentId},
             {QStringLiteral("run"), m_options.run}},
            [this](const QJsonObject &answer) {
                const QString logFile = answer.value(QStringLiteral("log")).toString();
                m_follower = std::make_unique<LogFollower>(logFile, m_options.json);
                if (m_options.follow)
                    return m_follower->start(
                        [this, logFile](int error) { failUnreadableLog(logFile, error); });
                if (const int error = m_follower->open(); error != 0) {
                    m_follower.reset();
                    return failUnreadableLog(logFile, error);
                }
                if (m_options.json) {
                    QJsonObject shown = answer;
                    shown.insert(QStringLiteral("output"), QString::fromUtf8(m_follower->readToEnd()));
                    m_follower.reset();
                    printJson(shown);
                }
                finish(Success);
            });
}

// Prints the sign-in URL and takes the callback from a browser on this machine (handed over to
// the instance) or pasted on standard input, one line.
void CommandLineTool::login()
{
    CommandCall *sent = call({{QStringLiteral("command"), QStringLiteral("login")}});
    connect(sent, &CommandCall::answered, this, [this](const QJsonObject &answer) {
        if (answer.value(kEvent) == QLatin1String("url")) {
            const QString url = answer.value(QStringLiteral("url")).toString();
            if (m_options.json)
                printJson(answer);
            else
                say(url);
            std::fprintf(stderr,
                         "Open the link above in a browser and sign in. Where the browser cannot return "
                         "to Velmoran, paste the velmoran: link it could not open here.\n");
            if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
                QProcess::startDetached(QStringLiteral("xdg-open"), {url});
            m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
            connect(m_input, &QSocketNotifier::activated, this, &CommandLineTool::readPastedCallback);
            return;
        }
        if (!answer.value(kDone).toBool())
            return;
        if (!answer.value(kOk).toBool())
            return fail(answer);
        const QJsonObject user = answer.value(QStringLiteral("user")).toObject();
        if (m_options.json)
            printJson(answer);
        else
            say(QStringLiteral("Signed in as %1 (user %2)")
                    .arg(user.value(QStringLiteral("email")).toString())
                    .arg(user.value(QStringLiteral("id")).toInteger()));
        finish(Success);
    });
}

void CommandLineTool::readPastedCallback()
{
    char chunk[4096];
    const ssize_t size = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (size <= 0) {
        // Standard input ended; a browser on this machine may still hand the callback over.
        m_input->setEnabled(false);
        return;
    }
    m_inputBuffer.append(chunk, size);
    if (m_inputBuffer.size() > UrlHandover::maxURLLength) {
        complain(QStringLiteral("The pasted line is too long to be a sign-in link."));
        return finish(Usage);
    }
    qsizetype end;
    while ((end = m_inputBuffer.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_inputBuffer.left(end)).trimmed();
        m_inputBuffer.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        // Only a refusal ends the command here; a success ends it through the login's answer.
        request({{QStringLiteral("command"), QStringLiteral("callback")}, {QStringLiteral("url"), line}},
                [](const QJsonObject &) {});
    }
}

void CommandLineTool::logout()
{
    request({{QStringLiteral("command"), QStringLiteral("logout")}}, [this](const QJsonObject &answer) {
        if (m_options.json)
            printJson(answer);
        else
            say(QStringLiteral("Signed out."));
        finish(Success);
    });
}
