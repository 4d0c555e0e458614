/*
 * Runs one command-line command against the app's instance. exec parses the options and builds a
 * tool, then posts start; start checks the arguments, finds a running instance or becomes one, and
 * sends one request. Requests go over the local socket to another process, or straight to the
 * instance this process opened when none answered. Answers arrive as a stream: those without done
 * are progress events, such as a run's start or a login link, and the final one either reaches the
 * command's handler or fail. Every path ends through finish and end, which set the exit status;
 * during run, a first interrupt asks for a stop instead of ending.
 */
#include "commandlinetool.h"

#include "appstate.h"
#include "commandcall.h"
#include "commandline.h"
#include "commandoutput.h"
#include "commandprotocol.h"
#include "instance.h"
#include "instancesocket.h"
#include "logfollower.h"
#include "logsink.h"
#include "signalbridge.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace CommandOutput;

namespace
{
// What a failed request makes the command's exit status; every other error is a usage error.
struct ErrorStatus {
    CommandError value;
    CommandLineTool::ExitStatus status;
};
// Busy shares NotStarted's status; an error with no row here, such as InstanceGone or
// UnreadableLog, falls to Usage in exitStatusOf.
constexpr auto errorStatuses =
    EnumTexts::rows<ErrorStatus>({{CommandError::NotSignedIn, CommandLineTool::NotSignedIn},
                                  {CommandError::Unreachable, CommandLineTool::Unreachable},
                                  {CommandError::NoSuchAgent, CommandLineTool::NoSuchAgent},
                                  {CommandError::NotStarted, CommandLineTool::NotStarted},
                                  {CommandError::Busy, CommandLineTool::NotStarted}});

// Reads the answer's error text as a CommandError and looks up its row; a missing, unknown or
// unlisted error gives Usage. For example, an error that reads as Busy exits with the NotStarted
// status.
CommandLineTool::ExitStatus exitStatusOf(const QJsonObject &answer)
{
    const auto error = EnumTexts::fromRawValue<CommandError>(answer.value(CommandKey::error).toString());
    const auto entry = error ? EnumTexts::entryOf(errorStatuses, *error) : std::nullopt;
    return entry ? entry->status : CommandLineTool::Usage;
}

// The arguments each command takes, as its usage line shows them.
struct CommandUsage {
    CommandName value;
    int argumentCount;
    const char *arguments;
};
// Options such as --run and --follow are not counted, because the parser has already taken them
// out of the positional arguments.
constexpr auto commandUsages =
    EnumTexts::rows<CommandUsage>({{CommandName::Login, 0, ""},
                                   {CommandName::Logout, 0, ""},
                                   {CommandName::Status, 0, ""},
                                   {CommandName::Agents, 0, ""},
                                   {CommandName::Run, 1, " ID"},
                                   {CommandName::Stop, 1, " ID"},
                                   {CommandName::Schedule, 2, " ID none|minute|hour|day|week|month"},
                                   {CommandName::Logs, 1, " ID [--run N] [--follow]"}});

// The program name is argument 0 as the process received it, or "velmoran" when there is none. The
// command's text and its argument list follow it.
QString usageLine(const CommandUsage &usage)
{
    return QStringLiteral("Usage: %1 %2%3")
        .arg(QCoreApplication::arguments().value(0, QStringLiteral("velmoran")),
             EnumTexts::rawValue(usage.value), QLatin1String(usage.arguments));
}

// The command member is set on top of the given arguments, so a command member already among them
// is replaced.
QJsonObject requestOf(CommandName command, QJsonObject arguments = {})
{
    arguments.insert(CommandKey::command, EnumTexts::rawValue(command));
    return arguments;
}
} // namespace

// Argument 0 is the program itself, so only argument 1 decides; a command name at any later
// position does not count.
bool CommandLineTool::isCommand(const QStringList &arguments)
{
    return arguments.size() > 1 && CommandLine::commandNames().contains(arguments.at(1));
}

void CommandLineTool::complain(const QString &text)
{
    CommandOutput::complain(text);
}

CommandLineTool::CommandLineTool(Options options, LogSink &logging)
    : m_options(std::move(options))
    , m_logging(logging)
{}

CommandLineTool::~CommandLineTool() = default;

// Builds the application, parses the options and posts start to the event loop. The value returned
// is the status later handed to exit or quit.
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
    // The default "1" means the latest run; the value is checked only after parsing.
    const QCommandLineOption run(QStringLiteral("run"), QStringLiteral("logs: the N-th latest run."),
                                 QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Write debug messages to standard error."));
    parser.addOptions({json, follow, run, verbose});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command."));
    // On --help or an unknown option, process prints its text and ends the process before any
    // command runs.
    parser.process(app);
    LogSink logging(parser.isSet(verbose));
    // A command's standard error shows warnings and errors alone (all with --verbose); one that
    // acts alone keeps a log file as every instance does. On a server without a keychain every
    // command would repeat the key-file notice, which the headless instance logs once.
    if (!parser.isSet(verbose))
        QLoggingCategory::setFilterRules(
            QStringLiteral("*.debug=false\n*.info=false\nvelmoran.vault.warning=false"));

    Options options;
    options.arguments = parser.positionalArguments();
    // Precondition: the first positional argument is a command name. takeFirst removes it, leaving
    // only the arguments that start counts.
    options.command = *EnumTexts::fromRawValue<CommandName>(options.arguments.takeFirst());
    options.json = parser.isSet(json);
    options.follow = parser.isSet(follow);
    bool runIsNumber = false;
    options.run = parser.value(run).toInt(&runIsNumber);
    // Example: --run 0 or --run two exits with Usage before any instance is reached.
    if (!runIsNumber || options.run < 1) {
        complain(QStringLiteral("--run takes a number from 1 (the latest run)."));
        return Usage;
    }
    // The tool lives on this stack frame for the whole event loop; the interrupt lambda captures
    // it by reference.
    CommandLineTool tool(std::move(options), logging);
    SignalBridge endSignals;
    QObject::connect(&endSignals, &SignalBridge::received, &tool, [&tool](int) {
        // The first interrupt stops the agent that `run` runs (or ends a follow); a second
        // one ends the command at once.
        if (tool.m_options.command != CommandName::Run || tool.m_stopAsked || tool.m_agentId < 0)
            return tool.end(130);
        // m_stopAsked sends a second interrupt down the end(130) path. A successful stop answer is
        // ignored, so the run's own final answer still sets the exit status; a refused stop ends
        // the command through fail.
        tool.m_stopAsked = true;
        tool.request(requestOf(CommandName::Stop, {{CommandKey::id, tool.m_agentId}}),
                     [](const QJsonObject &) {});
    });
    // Zero delay, so start runs inside app.exec; an exit requested before the event loop runs
    // would have no effect.
    QTimer::singleShot(0, &tool, &CommandLineTool::start);
    return app.exec();
}

// Returns true both when another instance answers and when this process becomes the instance. It
// returns false only when opening the instance fails, after the reason is printed.
bool CommandLineTool::connectInstance()
{
    const QString serverName = InstanceSocket::defaultServerName();
    QLocalSocket probe;
    probe.connectToServer(serverName);
    // A running instance accepts within 500 ms; requests then go over the socket, and m_instance
    // stays empty.
    if (probe.waitForConnected(500))
        return true;
    m_instanceSocket = std::make_unique<InstanceSocket>(serverName);
    // Another start may have taken the socket meanwhile; then it is the instance.
    if (!m_instanceSocket->listen()) {
        m_instanceSocket.reset();
        return true;
    }
    // Opened as the Command kind, this process now serves requests itself; call, end and status
    // test m_instance to tell the two cases apart.
    auto opened = Instance::open(*m_instanceSocket, InstanceKind::Command, m_logging);
    if (!opened) {
        complain(opened.error());
        return false;
    }
    m_instance = std::move(opened).value();
    AppState *state = &m_instance->state();
    // A browser on this machine hands its sign-in callback over as to any instance.
    connect(m_instanceSocket.get(), &InstanceSocket::urlReceived, state,
            [state](const QUrl &url) { state->handleCallbackURL(url); });
    return true;
}

// Returns a call owned by the tool, whose answered signal the caller connects right after this
// returns.
CommandCall *CommandLineTool::call(QJsonObject request)
{
    auto *call = new CommandCall(this);
    if (m_instance) {
        // Sent once the caller has connected to the answers.
        QTimer::singleShot(0, call, [this, call, request] { call->sendTo(m_instance->commands(), request); });
    } else if (!call->sendOver(InstanceSocket::defaultServerName(), request)) {
        // A send that fails at once still produces one answer, with InstanceGone, on a later turn,
        // once the caller has connected. InstanceGone has no row in errorStatuses, so if it
        // reaches fail the exit status is Usage.
        QTimer::singleShot(0, call, [call] {
            Q_EMIT call->answered(failedAnswer(CommandError::InstanceGone,
                                               QStringLiteral("The running instance does not answer.")));
        });
    }
    return call;
}

// Filters the stream of answers. Those without done are ignored; a done answer with ok goes to
// done, and any other done answer goes to fail, which ends the command. run and login have
// progress events, so they connect to call directly instead.
CommandCall *CommandLineTool::request(QJsonObject request, std::function<void(const QJsonObject &)> done)
{
    CommandCall *sent = call(std::move(request));
    connect(sent, &CommandCall::answered, this, [this, done](const QJsonObject &answer) {
        if (!answer.value(CommandKey::done).toBool())
            return;
        if (answer.value(CommandKey::ok).toBool())
            done(answer);
        else
            fail(answer);
    });
    return sent;
}

// Every command ends here. A follower that is still open is called with readOn(true) before the
// status is set.
void CommandLineTool::finish(int status)
{
    if (m_follower)
        m_follower->readOn(true);
    end(status);
}

// A command that acts alone is the instance: it ends by the instance's quit path.
void CommandLineTool::end(int status)
{
    if (m_instance)
        m_instance->quit(status);
    else
        QCoreApplication::exit(status);
}

// In JSON mode the whole answer goes out through printJson; otherwise only its message goes to
// complain. The status comes from the error, so an answer with NoSuchAgent exits with the
// NoSuchAgent status.
void CommandLineTool::fail(const QJsonObject &answer)
{
    if (m_options.json)
        printJson(answer);
    else
        complain(answer.value(CommandKey::message).toString());
    finish(exitStatusOf(answer));
}

// Drops the version and done members and writes one compact line ending in a newline.
void CommandLineTool::printJson(const QJsonObject &object)
{
    QJsonObject shown = object;
    shown.remove(CommandKey::version);
    shown.remove(CommandKey::done);
    write(QJsonDocument(shown).toJson(QJsonDocument::Compact) + '\n');
}

void CommandLineTool::start()
{
    const CommandName command = m_options.command;
    const CommandUsage usage = *EnumTexts::entryOf(commandUsages, command);
    // Argument counts must match exactly. For example, "schedule 7" has one argument where two are
    // needed, so it prints the usage line and exits with Usage.
    if (m_options.arguments.size() != usage.argumentCount) {
        complain(usageLine(usage));
        return finish(Usage);
    }
    // Every command that takes arguments takes the agent id first, so the first argument is read
    // as a 64-bit id; "abc" ends with Usage. The m_agentId set here is also the id the interrupt
    // handler sends with stop.
    if (!m_options.arguments.isEmpty()) {
        bool isNumber = false;
        m_agentId = m_options.arguments.first().toLongLong(&isNumber);
        if (!isNumber) {
            complain(QStringLiteral("\"%1\" is not an agent id.").arg(m_options.arguments.first()));
            return finish(Usage);
        }
    }
    // The instance is looked up only after the arguments pass, so a bad command line never opens
    // one.
    if (!connectInstance())
        return finish(Usage);
    switch (command) {
    case CommandName::Status:
        return status();
    case CommandName::Agents:
        return agents();
    case CommandName::Run:
        return run();
    case CommandName::Stop:
        return stop();
    case CommandName::Schedule:
        return schedule();
    case CommandName::Logs:
        return logs();
    case CommandName::Login:
        return login();
    case CommandName::Logout:
        return logout();
    case CommandName::Instance:
    case CommandName::Callback:
    case CommandName::Open:
        // Requests of the protocol alone: never a command of the command line.
        return finish(Usage);
    }
}

void CommandLineTool::status()
{
    // True when the request goes to another process. When this command became the instance itself,
    // no instance was running, so this process's own pid is removed from the answer.
    const bool instanceRunning = !m_instance;
    request(requestOf(CommandName::Status), [this, instanceRunning](QJsonObject answer) {
        answer.insert(CommandKey::instanceRunning, instanceRunning);
        if (!instanceRunning)
            answer.remove(CommandKey::pid);
        if (m_options.json) {
            printJson(answer);
            return finish(Success);
        }
        const QJsonObject user = answer.value(CommandKey::user).toObject();
        say(QStringLiteral("Signed in as %1 (user %2)")
                .arg(user.value(CommandKey::email).toString())
                .arg(user.value(CommandKey::id).toInteger()));
        say(instanceRunning
                ? QStringLiteral("Instance: running%1, pid %2")
                      .arg(answer.value(CommandKey::headless).toBool() ? QStringLiteral(" headless")
                                                                       : QString())
                      .arg(answer.value(CommandKey::pid).toInteger())
                : QStringLiteral("Instance: not running"));
        QStringList running;
        // The running agents are joined with ", "; the line reads "none" when there are none.
        for (const QJsonValue agent : answer.value(CommandKey::running).toArray())
            running.append(QStringLiteral("%1 %2").arg(orDash(agent[CommandKey::id]),
                                                       agent[CommandKey::name].toString()));
        say(QStringLiteral("Running: %1")
                .arg(running.isEmpty() ? QStringLiteral("none") : running.join(QStringLiteral(", "))));
        QList<QStringList> rows{{QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("SCHEDULE"),
                                 QStringLiteral("NEXT RUN")}};
        for (const QJsonValue agent : answer.value(CommandKey::schedules).toArray())
            rows.append({orDash(agent[CommandKey::id]), agent[CommandKey::name].toString(),
                         agent[CommandKey::schedule].toString(), orDash(agent[CommandKey::nextRun])});
        // rows always holds the header, so a size of 1 means there are no schedules.
        say(rows.size() > 1 ? QStringLiteral("Schedules:\n") + table(rows)
                            : QStringLiteral("Schedules: none"));
        finish(Success);
    });
}

void CommandLineTool::agents()
{
    // JSON mode writes only the agents array, not the whole answer.
    request(requestOf(CommandName::Agents), [this](const QJsonObject &answer) {
        const QJsonArray agents = answer.value(CommandKey::agents).toArray();
        if (m_options.json) {
            write(QJsonDocument(agents).toJson(QJsonDocument::Compact) + '\n');
            return finish(Success);
        }
        QList<QStringList> rows{{QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("STATUS"),
                                 QStringLiteral("SCHEDULE"), QStringLiteral("NEXT RUN"),
                                 QStringLiteral("LAST RUN")}};
        for (const QJsonValue agent : agents)
            rows.append({orDash(agent[CommandKey::id]), agent[CommandKey::name].toString(),
                         agent[CommandKey::status].toString(), agent[CommandKey::schedule].toString(),
                         orDash(agent[CommandKey::nextRun]), lastRunText(agent[CommandKey::lastRun])});
        say(table(rows));
        finish(Success);
    });
}

// Streams the run log while the agent runs and exits with its status.
void CommandLineTool::run()
{
    // run connects to the raw answers because a Started event, which names the log file to stream,
    // arrives before the final answer.
    CommandCall *sent = call(requestOf(CommandName::Run, {{CommandKey::id, m_agentId}}));
    connect(sent, &CommandCall::answered, this, [this](const QJsonObject &answer) {
        if (answer.value(CommandKey::event) == EnumTexts::rawValue(CommandEvent::Started))
            return follow(answer.value(CommandKey::log).toString());
        if (!answer.value(CommandKey::done).toBool())
            return;
        if (!answer.value(CommandKey::ok).toBool())
            return fail(answer);
        // Example: an agent status of 2 exits with 2, while -1 or 300 exit with 255.
        const int status = answer.value(CommandKey::status).toInt();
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
    // The follower writes in JSON form under --json. Here a read error is only complained about,
    // unlike in logs, where it ends the command.
    m_follower = std::make_unique<LogFollower>(logFile, m_options.json);
    m_follower->start([logFile](int error) { complain(LogFollower::unreadableText(logFile, error)); });
}

// Turns a log read error into an UnreadableLog failure; that error has no row in errorStatuses, so
// it exits with Usage.
void CommandLineTool::failUnreadableLog(const QString &logFile, int error)
{
    fail(failedAnswer(CommandError::UnreadableLog, LogFollower::unreadableText(logFile, error)));
}

// A false wasRunning is still a success: stopping an agent that was not running exits with
// Success.
void CommandLineTool::stop()
{
    request(requestOf(CommandName::Stop, {{CommandKey::id, m_agentId}}), [this](const QJsonObject &answer) {
        if (m_options.json)
            printJson(answer);
        else
            say(answer.value(CommandKey::wasRunning).toBool() ? QStringLiteral("Stopped.")
                                                              : QStringLiteral("It was not running."));
        finish(Success);
    });
}

void CommandLineTool::schedule()
{
    // The schedule text is sent as given, without a check here; any refusal reaches fail through
    // request.
    request(requestOf(CommandName::Schedule,
                      {{CommandKey::id, m_agentId}, {CommandKey::schedule, m_options.arguments.at(1)}}),
            [this](const QJsonObject &answer) {
                if (m_options.json)
                    printJson(answer);
                else
                    say(QStringLiteral("%1: %2, next run %3")
                            .arg(answer.value(CommandKey::name).toString(),
                                 answer.value(CommandKey::schedule).toString(),
                                 orDash(answer.value(CommandKey::nextRun))));
                finish(Success);
            });
}

void CommandLineTool::logs()
{
    // --run N asks for the N-th latest run, 1 being the latest.
    request(requestOf(CommandName::Logs, {{CommandKey::id, m_agentId}, {CommandKey::run, m_options.run}}),
            [this](const QJsonObject &answer) {
                const QString logFile = answer.value(CommandKey::log).toString();
                m_follower = std::make_unique<LogFollower>(logFile, m_options.json);
                // With --follow the log is streamed, and a read error ends the command through
                // failUnreadableLog.
                if (m_options.follow)
                    return m_follower->start(
                        [this, logFile](int error) { failUnreadableLog(logFile, error); });
                // Without --follow the file is opened once. On a non-zero error the follower is
                // dropped, so finish does not call it.
                if (const int error = m_follower->open(); error != 0) {
                    m_follower.reset();
                    return failUnreadableLog(logFile, error);
                }
                // JSON mode reads the whole file into the answer's output member and drops the
                // follower. In text mode the follower stays, and finish's readOn(true) is the last
                // call made on it.
                if (m_options.json) {
                    QJsonObject shown = answer;
                    shown.insert(CommandKey::output, QString::fromUtf8(m_follower->readToEnd()));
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
    // login handles its own answers: the Url event comes first, and the signed-in answer arrives
    // only after a callback reaches the instance.
    CommandCall *sent = call(requestOf(CommandName::Login));
    connect(sent, &CommandCall::answered, this, [this](const QJsonObject &answer) {
        if (answer.value(CommandKey::event) == EnumTexts::rawValue(CommandEvent::Url)) {
            const QString url = answer.value(CommandKey::url).toString();
            if (m_options.json)
                printJson(answer);
            else
                say(url);
            std::fprintf(stderr,
                         "Open the link above in a browser and sign in. Where the browser cannot return "
                         "to Velmoran, paste the velmoran: link it could not open here.\n");
            // xdg-open is tried only when an X or Wayland display is named; otherwise the link
            // must be opened elsewhere and the callback pasted.
            if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
                QProcess::startDetached(QStringLiteral("xdg-open"), {url});
            // From here on, standard input is watched, and each pasted line is sent by
            // readPastedCallback.
            m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
            connect(m_input, &QSocketNotifier::activated, this, &CommandLineTool::readPastedCallback);
            return;
        }
        if (!answer.value(CommandKey::done).toBool())
            return;
        if (!answer.value(CommandKey::ok).toBool())
            return fail(answer);
        const QJsonObject user = answer.value(CommandKey::user).toObject();
        if (m_options.json)
            printJson(answer);
        else
            say(QStringLiteral("Signed in as %1 (user %2)")
                    .arg(user.value(CommandKey::email).toString())
                    .arg(user.value(CommandKey::id).toInteger()));
        finish(Success);
    });
}

// Reads up to 4096 bytes per activation and splits the buffer on newlines. Each non-empty trimmed
// line is sent as a Callback request, while a partial line waits in m_inputBuffer for the next
// read.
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
    // The limit covers everything buffered before splitting, so several lines pasted together that
    // exceed maxURLLength bytes also end the command with Usage.
    if (m_inputBuffer.size() > InstanceSocket::maxURLLength) {
        complain(QStringLiteral("The pasted line is too long to be a sign-in link."));
        return finish(Usage);
    }
    qsizetype end;
    while ((end = m_inputBuffer.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_inputBuffer.left(end)).trimmed();
        // end + 1 drops the newline too. For example, the buffer "abc\nde" sends "abc" and keeps
        // "de" for the next read.
        m_inputBuffer.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        // Only a refusal ends the command here; a success ends it through the login's answer.
        request(requestOf(CommandName::Callback, {{CommandKey::url, line}}), [](const QJsonObject &) {});
    }
}

// Any successful answer exits with Success; the answer itself is shown only in JSON mode.
void CommandLineTool::logout()
{
    request(requestOf(CommandName::Logout), [this](const QJsonObject &answer) {
        if (m_options.json)
            printJson(answer);
        else
            say(QStringLiteral("Signed out."));
        finish(Success);
    });
}
