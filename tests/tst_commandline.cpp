// The command line and the headless instance, on the real program with no display and no
// session bus, against the stand-in service, with real Python agents: sign-in with a pasted
// callback, the listings, runs streamed and stopped, schedules and logs, the commands going
// through a running headless instance or acting alone, and the end by a signal, after which no
// process of a run survives.
#include "commandlinetool.h"
#include "standinbus.h"
#include "terminaltext.h"
#include "testsupport.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>

#include <csignal>

using namespace Qt::StringLiterals;

namespace
{
constexpr qint64 reportAgentId = 101;  // exit 0, prints "out: starting"
constexpr qint64 failingAgentId = 104; // exit 3
constexpr qint64 formFillerId = 103;   // asks "Who are you?" and waits for the answer
constexpr qint64 heartbeatId = 105;    // runs until stopped; here with a grandchild, both ignore SIGTERM
// The showcase agent, which the tests here give the hostile sample program.
constexpr qint64 hostileAgentId = 102;
constexpr int commandTimeoutMs = 60000;

// The hostile program's output: sequences that would set the clipboard and the window title,
// clear the screen, hide text and make the terminal type into the shell's input; a C1 control,
// DEL, and ordinary text.
const QByteArray terminalTricks = "tricks: \x1b]52;c;cHduZWQ=\x07\x1b]0;pwned\x07\x1b[2J\x1b[8mhidden\x1b[0m"
                                  "\x1b[6n\xc2\x9b"
                                  "6n\x7f caf\xc3\xa9\tend\n";
// The same as a terminal shows it.
const QByteArray terminalTricksEscaped =
    "tricks: \\x1b]52;c;cHduZWQ=\\x07\\x1b]0;pwned\\x07\\x1b[2J\\x1b[8mhidden\\x1b[0m"
    "\\x1b[6n\\xc2\\x9b6n\\x7f caf\xc3\xa9\tend";

// A start of the real program with its standard output collected as it arrives.
struct Program {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    // On the heap, so that the object may move while output arrives.
    std::unique_ptr<QByteArray> buffer = std::make_unique<QByteArray>();

    const QByteArray &out() const { return *buffer; }

    bool hasEnded() const { return process->state() == QProcess::NotRunning; }
    bool waitForOutput(const QByteArray &text, int timeoutMs = commandTimeoutMs)
    {
        return QTest::qWaitFor([&] { return out().contains(text) || hasEnded(); }, timeoutMs) &&
               out().contains(text);
    }
    bool waitForEnd(int timeoutMs = commandTimeoutMs)
    {
        return QTest::qWaitFor([&] { return hasEnded(); }, timeoutMs);
    }
};

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

    std::unique_ptr<DevService> m_service;
    QTemporaryDir m_home;

    // The processes of the heartbeat agent's runs of this test's own home: other tests running
    // beside it have agents of the same id.
    QList<qint64> heartbeatProcesses() const
    {
        QList<qint64> found = TestSupport::processesMentioning("_Agent_105");
        found.removeIf([this](qint64 pid) {
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
            return !commandLine.open(QIODevice::ReadOnly) ||
                   !commandLine.readAll().contains(m_home.path().toUtf8());
        });
        return found;
    }
    QNetworkAccessManager m_network;
    Program m_headless;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment =
            TestSupport::programEnvironment(m_home.path(), m_service->baseURL());
        for (const QString &name :
             {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"DBUS_SESSION_BUS_ADDRESS"_s, u"QT_QPA_PLATFORM"_s})
            environment.remove(name);
        environment.insert(u"QT_LOGGING_RULES"_s, u"velmoran.*.info=true"_s);
        return environment;
    }

    Program start(const QStringList &arguments, const QProcessEnvironment &environment)
    {
        return start(QStringLiteral(VELMORAN_BINARY_DIR "/src/velmoran"), arguments, environment);
    }
    Program start(const QString &binary, const QStringList &arguments, const QProcessEnvironment &environment)
    {
        Program program;
        QProcess *process = program.process.get();
        QByteArray *out = program.buffer.get();
        connect(process, &QProcess::readyReadStandardOutput, process,
                [process, out] { out->append(process->readAllStandardOutput()); });
        process->setProcessEnvironment(environment);
        process->start(binary, arguments);
        return program;
    }
    Program start(const QStringList &arguments) { return start(arguments, environment()); }

    // Runs a command to its end; its exit status, or -1 when it did not end in time.
    int command(const QStringList &arguments, QByteArray *out = nullptr, QByteArray *err = nullptr)
    {
        Program program = start(arguments);
        if (!program.waitForEnd()) {
            program.process->kill();
            return -1;
        }
        *program.buffer += program.process->readAllStandardOutput();
        if (out)
            *out = program.out();
        const QByteArray errors = program.process->readAllStandardError();
        if (err)
            *err = errors;
        return program.process->exitStatus() == QProcess::NormalExit ? program.process->exitCode() : -1;
    }

    QJsonValue json(const QStringList &arguments, int expectedStatus = 0)
    {
        QByteArray out;
        QByteArray err;
        const int status = command(arguments + QStringList{u"--json"_s}, &out, &err);
        if (status != expectedStatus)
            qWarning("%s: status %d, error output: %s", qPrintable(arguments.join(u' ')), status,
                     err.constData());
        const QJsonDocument document = QJsonDocument::fromJson(out);
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }

    QJsonObject agentEntry(qint64 agentId)
    {
        for (const QJsonValue agent : json({u"agents"_s}).toArray()) {
            if (agent[u"id"_s].toInteger() == agentId)
                return agent.toObject();
        }
        return {};
    }

    // A login whose pasted line is made from the sign-in URL the command printed.
    int login(const std::function<QByteArray(const QUrl &callback)> &pasted, QByteArray *err)
    {
        Program program = start({u"login"_s});
        if (!program.waitForOutput("\n"))
            return -1;
        const QUrl authorization(QString::fromUtf8(program.out().split('\n').first()));
        const QUrl callback = TestSupport::approveSignIn(m_network, authorization);
        program.process->write(pasted(callback) + '\n');
        if (!program.waitForEnd())
            return -1;
        *err = program.process->readAllStandardError();
        return program.process->exitCode();
    }

    // Starts an instance and waits until it listens; a command started before that would act
    // alone. The windowed one draws on Qt's offscreen platform.
    Program startInstance(const QStringList &arguments) { return startInstance(arguments, environment()); }

    Program startInstance(const QStringList &arguments, QProcessEnvironment environment)
    {
        const QString socket = m_home.path() + u"/run/velmoran.socket"_s;
        if (!arguments.contains(u"--headless"_s))
            environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        Program instance = start(arguments, environment);
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(socket) || instance.hasEnded(); }, 20000))
            qWarning("the instance did not listen");
        return instance;
    }

    void startHeadless()
    {
        m_headless = startInstance({u"--headless"_s});
        QVERIFY(!m_headless.hasEnded());
    }

    void endHeadless()
    {
        m_headless.process->terminate();
        QVERIFY(m_headless.waitForEnd());
    }

    // The program's preferences file (written since the sign-in).
    QString preferencesFile() const
    {
        QDirIterator found(m_home.path() + u"/config"_s, {u"*.conf"_s}, QDir::Files,
                           QDirIterator::Subdirectories);
        return found.hasNext() ? found.next() : QString();
    }

    void setAgentField(qint64 agentId, const char *field, const nlohmann::json &value)
    {
        for (auto &agent : m_service->state()["agents"]) {
            if (agent["id"] == agentId)
                agent[field] = value;
        }
    }

    // Gives the agent `hostileAgentId` the hostile sample program, run with `env`, as a new
    // build, so that the client fetches it.
    void makeHostile(const nlohmann::json &env)
    {
        static qint64 build = QDateTime::currentSecsSinceEpoch();
        setAgentField(hostileAgentId, "program", "run_hostile");
        setAgentField(hostileAgentId, "latest_built_at", ++build);
        setAgentField(hostileAgentId, "runtime",
                      {{"files", {{"agent.py", "/files/agents/102/agent.py"}}},
                       {"env", env},
                       {"secrets", nlohmann::json::object()},
                       {"artifacts", nlohmann::json::array()}});
    }

    // Runs a command under a pseudo terminal, as typed into a terminal window; what the
    // terminal received, or nothing when the command did not end in time.
    QByteArray underTerminal(const QStringList &arguments)
    {
        Program program =
            start(u"python3"_s,
                  QStringList{
                      u"-c"_s,
                      u"import os, pty, sys; sys.exit(os.waitstatus_to_exitcode(pty.spawn(sys.argv[1:])))"_s,
                      QStringLiteral(VELMORAN_BINARY_DIR "/src/velmoran")} +
                      arguments,
                  environment());
        if (!program.waitForEnd()) {
            program.process->kill();
            return {};
        }
        return program.out() + program.process->readAllStandardOutput();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        m_service = TestSupport::startService();
        // Built once, so that the client fetches their programs; the heartbeat starts a
        // grandchild, and both ignore the termination request.
        setAgentField(failingAgentId, "latest_built_at", 1717300100);
        setAgentField(heartbeatId, "latest_built_at", 1717400100);
        setAgentField(heartbeatId, "runtime",
                      {{"files", {{"agent.py", "/files/agents/105/agent.py"}}},
                       {"env", {{"IGNORE_TERMINATION", "1"}, {"SPAWN_CHILD", "1"}}},
                       {"secrets", nlohmann::json::object()},
                       {"artifacts", nlohmann::json::array()}});
    }

    void cleanupTestCase()
    {
        if (!m_headless.hasEnded())
            endHeadless();
    }

    void refusesBeforeSignIn_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        // What standard error says, where it matters.
        QTest::addColumn<QByteArray>("said");
        QTest::newRow("status") << QStringList{u"status"_s} << int(CommandLineTool::NotSignedIn)
                                << QByteArray();
        QTest::newRow("agents") << QStringList{u"agents"_s} << int(CommandLineTool::NotSignedIn)
                                << QByteArray();
        QTest::newRow("run") << QStringList{u"run"_s, u"101"_s} << int(CommandLineTool::NotSignedIn)
                             << QByteArray();
        QTest::newRow("id not a number")
            << QStringList{u"run"_s, u"abc"_s} << int(CommandLineTool::Usage) << QByteArray();
        QTest::newRow("missing argument")
            << QStringList{u"schedule"_s, u"101"_s} << int(CommandLineTool::Usage)
            << QByteArray("Usage: velmoran schedule ID none|minute|hour|day|week|month\n");
        QTest::newRow("missing agent id") << QStringList{u"logs"_s} << int(CommandLineTool::Usage)
                                          << QByteArray("Usage: velmoran logs ID [--run N] [--follow]\n");
        QTest::newRow("unknown option")
            << QStringList{u"agents"_s, u"--bogus"_s} << int(CommandLineTool::Usage) << QByteArray();
        // A mistyped command is no link: it is refused, and no window opens.
        QTest::newRow("mistyped command") << QStringList{u"stauts"_s} << int(CommandLineTool::Usage)
                                          << QByteArray("did you mean \"status\"?");
        QTest::newRow("mistyped command with an option")
            << QStringList{u"--verbose"_s, u"agnets"_s} << int(CommandLineTool::Usage)
            << QByteArray("did you mean \"agents\"?");
        QTest::newRow("word far from any command")
            << QStringList{u"hello"_s} << int(CommandLineTool::Usage)
            << QByteArray("the commands are login, logout, status, agents, run, stop, schedule, logs");
    }

    void refusesBeforeSignIn()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QByteArray, said);
        QByteArray err;
        QCOMPARE(command(arguments, nullptr, &err), status);
        QVERIFY(!err.isEmpty());
        QVERIFY2(err.contains(said), err.constData());
    }

    // Usage lines name the program, not the path it was started by.
    void usageLinesNameTheProgram_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("program") << QStringList{u"--help"_s};
        QTest::newRow("command") << QStringList{u"agents"_s, u"--help"_s};
    }

    void usageLinesNameTheProgram()
    {
        QFETCH(QStringList, arguments);
        QByteArray out;
        QCOMPARE(command(arguments, &out), 0);
        QVERIFY2(out.startsWith("Usage: velmoran "), out.constData());
    }

    // Pasted lines that must not sign anybody in; each attempt is a fresh login.
    void pastedCallbackRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a velmoran: link") << u"https"_s << u"not a velmoran: link"_s;
        QTest::newRow("another attempt's state") << u"foreign"_s << u"another sign-in attempt"_s;
        QTest::newRow("expired code") << u"expired"_s << u"expired"_s;
    }

    void pastedCallbackRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        m_service->state()["sign_in_code_lifetime_ms"] = kind == u"expired"_s ? -1000 : 60000;
        QByteArray err;
        const int status = login(
            [&](const QUrl &callback) {
                QUrl pasted = callback;
                if (kind == u"https"_s)
                    pasted.setScheme(u"https"_s);
                if (kind == u"foreign"_s)
                    pasted.setQuery(u"state=0123456789abcdef&code=1234"_s);
                return pasted.toEncoded();
            },
            &err);
        m_service->state()["sign_in_code_lifetime_ms"] = 60000;
        QCOMPARE(status, int(CommandLineTool::Usage));
        QVERIFY2(QString::fromUtf8(err).contains(message, Qt::CaseInsensitive), err.constData());
        QCOMPARE(command({u"status"_s}), int(CommandLineTool::NotSignedIn));
    }

    void loginWithPastedCallback()
    {
        QByteArray err;
        QCOMPARE(login([](const QUrl &callback) { return callback.toEncoded(); }, &err), 0);
        const QJsonObject status = json({u"status"_s}).toObject();
        QCOMPARE(status[u"user"_s][u"id"_s].toInteger(), 7);
        QCOMPARE(status[u"user"_s][u"email"_s].toString(), u"ada@example.com"_s);
        QCOMPARE(status[u"instanceRunning"_s].toBool(), false);
    }

    void agentsJson()
    {
        const QJsonArray agents = json({u"agents"_s}).toArray();
        QList<qint64> ids;
        for (const QJsonValue agent : agents) {
            ids.append(agent[u"id"_s].toInteger());
            for (const QString &field :
                 {u"id"_s, u"name"_s, u"status"_s, u"schedule"_s, u"nextRun"_s, u"lastRun"_s})
                QVERIFY2(agent.toObject().contains(field), qPrintable(field));
        }
        QCOMPARE(ids, (QList<qint64>{101, 102, 103, 104, 105}));
        QCOMPARE(agents.first()[u"name"_s].toString(), u"Weekly Report"_s);
        QCOMPARE(agents.first()[u"schedule"_s].toString(), u"none"_s);
    }

    void errorsOfTheCommands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("status");
        QTest::newRow("no such agent")
            << QStringList{u"run"_s, u"999"_s} << u"up"_s << int(CommandLineTool::NoSuchAgent);
        QTest::newRow("other user's agent")
            << QStringList{u"stop"_s, u"201"_s} << u"up"_s << int(CommandLineTool::NoSuchAgent);
        QTest::newRow("unknown schedule")
            << QStringList{u"schedule"_s, u"101"_s, u"fortnight"_s} << u"up"_s << int(CommandLineTool::Usage);
        QTest::newRow("no such run") << QStringList{u"logs"_s, u"102"_s} << u"up"_s
                                     << int(CommandLineTool::Usage);
        QTest::newRow("service unreachable")
            << QStringList{u"agents"_s} << u"closed"_s << int(CommandLineTool::Unreachable);
        QTest::newRow("service accepts and never answers")
            << QStringList{u"agents"_s} << u"silent"_s << int(CommandLineTool::Unreachable);
    }

    void errorsOfTheCommands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, service);
        QFETCH(int, status);
        QProcessEnvironment environment = this->environment();
        // A server that takes connections and never says a word.
        QTcpServer silent;
        if (service == u"closed"_s)
            environment.insert(u"VELMORAN_SERVICE_URL"_s, u"http://127.0.0.1:1"_s);
        if (service == u"silent"_s) {
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            environment.insert(u"VELMORAN_SERVICE_URL"_s, u"http://127.0.0.1:%1"_s.arg(silent.serverPort()));
        }
        Program program = start(arguments, environment);
        QVERIFY(program.waitForEnd());
        QCOMPARE(program.process->exitCode(), status);
    }

    // Acting alone: the command's own process runs the agent; its output arrives as written.
    void runReturnsTheAgentsStatus_data()
    {
        QTest::addColumn<qint64>("agentId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("exit 0") << reportAgentId << 0 << QByteArray("starting");
        QTest::newRow("exit 3") << failingAgentId << 3 << QByteArray("about to fail");
    }

    void runReturnsTheAgentsStatus()
    {
        QFETCH(qint64, agentId);
        QFETCH(int, status);
        QFETCH(QByteArray, output);
        QByteArray out;
        QCOMPARE(command({u"run"_s, QString::number(agentId)}, &out), status);
        QVERIFY2(out.contains(output), out.constData());
        const QJsonObject lastRun = agentEntry(agentId)[u"lastRun"_s].toObject();
        QCOMPARE(lastRun[u"exitStatus"_s].toInt(), status);
        QByteArray log;
        QCOMPARE(command({u"logs"_s, QString::number(agentId)}, &log), 0);
        QVERIFY2(log.contains(output), log.constData());
    }

    // Agent code puts something else in place of its run logs: a link to a secret, a link to
    // an endless device, a named pipe. The run ends with the agent's status all the same; the
    // commands that read the log refuse it and end at once, with nothing of what it points to.
    void plantedRunLogsAreRefused_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("link to a secret") << u"secret"_s << QByteArray("symbolic link");
        QTest::newRow("link to /dev/zero") << u"zero"_s << QByteArray("symbolic link");
        QTest::newRow("named pipe") << u"fifo"_s << QByteArray("not a regular file");
    }

    void plantedRunLogsAreRefused()
    {
        QFETCH(QString, plant);
        QFETCH(QByteArray, reason);
        const QByteArray secret = "-----BEGIN OPENSSH PRIVATE KEY-----";
        const QString secretFile = m_home.filePath(u".ssh/id_ed25519"_s);
        QVERIFY(QDir().mkpath(QFileInfo(secretFile).path()));
        QFile key(secretFile);
        QVERIFY(key.open(QIODevice::WriteOnly) && key.write(secret) == secret.size());
        key.close();
        makeHostile({{"PLANT", plant.toStdString()}, {"SECRET_PATH", secretFile.toStdString()}});

        const QString id = QString::number(hostileAgentId);
        QByteArray out;
        QByteArray err;
        QCOMPARE(command({u"run"_s, id}, &out, &err), 0);
        QVERIFY(!out.contains(secret));
        QVERIFY2(out.size() < 4096, err.constData());
        for (const QStringList &options :
             {QStringList{}, QStringList{u"--json"_s}, QStringList{u"--follow"_s}}) {
            QCOMPARE(command(QStringList{u"logs"_s, id} + options, &out, &err), int(CommandLineTool::Usage));
            QVERIFY(!out.contains(secret));
            QVERIFY(out.size() < 4096);
            QVERIFY2((out + err).contains(reason), (out + err).constData());
        }
    }

    // One function escapes what a terminal would act on; everything else stays as it is.
    void escapesWhatATerminalActsOn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<int>("wholeLength");
        QTest::newRow("text in any script, newline and tab")
            << QByteArray("caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80\tok\n")
            << QByteArray("caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80\tok\n") << 18;
        QTest::newRow("OSC 52 and the cursor position request")
            << QByteArray("\x1b]52;c;aGk=\x07\x1b[6n") << QByteArray("\\x1b]52;c;aGk=\\x07\\x1b[6n") << 16;
        QTest::newRow("carriage return, backspace, NUL and DEL")
            << QByteArray("a\rb\bc\0\x7f", 7) << QByteArray("a\\x0db\\x08c\\x00\\x7f") << 7;
        QTest::newRow("C1 controls escaped, no-break space kept")
            << QByteArray("\xc2\x9b"
                          "6n\xc2\x85\xc2\xa0")
            << QByteArray("\\xc2\\x9b6n\\xc2\\x85\xc2\xa0") << 8;
        QTest::newRow("bytes that are no UTF-8") << QByteArray("\xff\xfe\xc0\xaf\xed\xa0\x80")
                                                 << QByteArray("\\xff\\xfe\\xc0\\xaf\\xed\\xa0\\x80") << 7;
        QTest::newRow("character cut at the end")
            << QByteArray("ok\xe2\x82") << QByteArray("ok\\xe2\\x82") << 2;
        QTest::newRow("start of a character only") << QByteArray("\xf0") << QByteArray("\\xf0") << 0;
    }

    void escapesWhatATerminalActsOn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, shown);
        QFETCH(int, wholeLength);
        QCOMPARE(TerminalText::escaped(bytes), shown);
        QCOMPARE(TerminalText::wholeLength(bytes), wholeLength);
    }

    // The agent's output would drive the user's terminal. On a terminal, run and logs show its
    // control characters escaped; through a pipe, and in JSON, it stays as it was written.
    void terminalSeesAgentOutputEscaped()
    {
        makeHostile(nlohmann::json::object());
        const QString id = QString::number(hostileAgentId);
        for (const QString &command : {u"run"_s, u"logs"_s}) {
            const QByteArray shown = underTerminal({command, id});
            QVERIFY2(shown.contains(terminalTricksEscaped), shown.constData());
            for (const char *control : {"\x1b", "\x07", "\xc2\x9b", "\x7f"})
                QVERIFY2(!shown.contains(control), control);
        }
        QByteArray piped;
        QCOMPARE(command({u"run"_s, id}, &piped), 0);
        QVERIFY(piped.contains(terminalTricks));
        QCOMPARE(command({u"logs"_s, id}, &piped), 0);
        QVERIFY(piped.contains(terminalTricks));
        QVERIFY(
            json({u"logs"_s, id}).toObject()[u"output"_s].toString().contains(u"\x1b]52;c;cHduZWQ=\x07"_s));
    }

    // Ctrl-C stops the agent the command runs, and the quit ends what ignored the request.
    void interruptedRunStopsTheAgent()
    {
        Program run = start({u"run"_s, QString::number(heartbeatId)});
        QVERIFY(run.waitForOutput("beat 3"));
        QVERIFY(!run.hasEnded());
        const QRegularExpressionMatch child =
            QRegularExpression(u"child (\\d+)"_s).match(QString::fromUtf8(run.out()));
        QVERIFY(child.hasMatch());
        const qint64 grandchild =
            TestSupport::hostProcessId(child.captured(1).toLongLong(), "sleep(600)", m_home.path().toUtf8());
        QVERIFY(grandchild > 0);
        QVERIFY(TestSupport::isRunning(grandchild));
        ::kill(pid_t(run.process->processId()), SIGINT);
        QVERIFY(run.waitForEnd());
        QVERIFY(run.process->exitCode() != 0);
        QTRY_VERIFY(!TestSupport::isRunning(grandchild));
        QVERIFY(heartbeatProcesses().isEmpty());
    }

    // A command acting alone holds the socket while it lasts. A headless start waits for it
    // instead of ending as though an instance ran, and becomes the instance once it ends.
    void headlessStartWaitsForACommandActingAlone()
    {
        Program run = start({u"run"_s, QString::number(heartbeatId)});
        QVERIFY(run.waitForOutput("beat 1"));
        m_headless = start({u"--headless"_s});
        QByteArray err;
        QVERIFY(QTest::qWaitFor(
            [&] {
                err += m_headless.process->readAllStandardError();
                return err.contains("acting alone") || m_headless.hasEnded();
            },
            commandTimeoutMs));
        QVERIFY2(err.contains("acting alone"), err.constData());

        ::kill(pid_t(run.process->processId()), SIGINT);
        QVERIFY(run.waitForEnd());
        QVERIFY(QTest::qWaitFor(
            [&] {
                QByteArray out;
                return command({u"status"_s, u"--json"_s}, &out) == 0 &&
                       QJsonDocument::fromJson(out)[u"pid"_s].toInteger() == m_headless.process->processId();
            },
            commandTimeoutMs));
        err += m_headless.process->readAllStandardError();
        QVERIFY2(!m_headless.hasEnded(), err.constData());
        endHeadless();
    }

    // Stores `agentId` as the agent selected last, which the headless instance follows; no agent
    // when it is 0.
    void storeSelectedAgent(qint64 agentId)
    {
        const QString preferences = preferencesFile();
        QVERIFY(!preferences.isEmpty());
        QSettings settings(preferences, QSettings::IniFormat);
        for (const QString &key : {u"selectedAgent"_s, u"pro_selectedAgent"_s}) {
            if (agentId)
                settings.setValue(key, agentId);
            else
                settings.remove(key);
        }
    }

    // The headless instance follows the agent selected last. That agent's question waits for a
    // window, and its first words are noted in the log.
    void headlessLogsAnAgentsQuestion()
    {
        storeSelectedAgent(formFillerId);
        startHeadless();
        Program run = start({u"run"_s, QString::number(formFillerId)});
        QByteArray err;
        QTest::qWaitFor(
            [&] {
                err += m_headless.process->readAllStandardError();
                return err.contains("asks, waiting for a window: Who are you?") || m_headless.hasEnded();
            },
            commandTimeoutMs);
        QVERIFY2(err.contains("asks, waiting for a window: Who are you?"), err.constData());
        QCOMPARE(command({u"stop"_s, QString::number(formFillerId)}), 0);
        QVERIFY(run.waitForEnd());
        endHeadless();
        storeSelectedAgent(0);
    }

    // An agent's words stay text in the desktop's notifications, where the notification service
    // renders markup: the question of the followed agent, which the headless instance passes on.
    void notificationBodiesStayText()
    {
        // A desktop's session bus with a notification service and no keychain: the instance
        // keeps its secret key where the commands of the other tests find it.
        const PrivateBus desktop;
        NotificationService notifications;
        notifications.capabilities.append(u"body-markup"_s);
        QDBusConnection bus =
            QDBusConnection::connectToBus(QString::fromUtf8(desktop.address()), u"desktop"_s);
        QVERIFY(bus.registerObject(u"/org/freedesktop/Notifications"_s, &notifications,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(bus.registerService(u"org.freedesktop.Notifications"_s));
        const auto restore = qScopeGuard([&] {
            QDBusConnection::disconnectFromBus(u"desktop"_s);
            setAgentField(formFillerId, "program", "chat_form");
            setAgentField(formFillerId, "latest_built_at", QDateTime::currentSecsSinceEpoch() + 1);
            storeSelectedAgent(0);
        });
        // A newer build of the agent, so that its program is fetched again.
        setAgentField(formFillerId, "program", "chat_markup");
        setAgentField(formFillerId, "latest_built_at", QDateTime::currentSecsSinceEpoch());
        storeSelectedAgent(formFillerId);

        QProcessEnvironment onTheDesktopBus = environment();
        onTheDesktopBus.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, QString::fromUtf8(desktop.address()));
        m_headless = startInstance({u"--headless"_s}, onTheDesktopBus);
        Program run = start({u"run"_s, QString::number(formFillerId)});
        QVERIFY2(QTest::qWaitFor([&] { return !notifications.calls.isEmpty(); }, commandTimeoutMs),
                 m_headless.process->readAllStandardError().constData());
        QCOMPARE(
            notifications.calls.last().body,
            u"&lt;a href=\"file:///etc/passwd\"&gt;open&lt;/a&gt; &amp; &lt;img src=\"http://x/y.png\"/&gt;"_s);
        QCOMPARE(notifications.capabilityCalls, 1);
        QCOMPARE(command({u"stop"_s, QString::number(formFillerId)}), 0);
        QVERIFY(run.waitForEnd());
        endHeadless();
    }

    // From here on a headless instance runs: the commands go through it.
    void headlessInstanceTakesTheCommands()
    {
        startHeadless();
        const QJsonObject status = json({u"status"_s}).toObject();
        QCOMPARE(status[u"headless"_s].toBool(), true);
        QCOMPARE(status[u"pid"_s].toInteger(), m_headless.process->processId());

        // A second headless start hands over and ends; a windowed one says why it cannot open.
        QByteArray err;
        QCOMPARE(command({u"--headless"_s}, nullptr, &err), 0);
        QVERIFY2(err.contains("running already"), err.constData());
        QCOMPARE(command({}, nullptr, &err), 1);
        QVERIFY2(err.contains("headless"), err.constData());
        QVERIFY(!m_headless.hasEnded());
    }

    void scheduleOnTheInstanceRunsTheAgent()
    {
        const auto finishedRuns = [this] {
            int count = 0;
            for (const auto &trace : m_service->state()["run_traces"])
                count += trace.value("agent_id", qint64(-1)) == reportAgentId && trace.contains("finished");
            return count;
        };
        const int before = finishedRuns();
        const QJsonObject scheduled = json({u"schedule"_s, u"101"_s, u"minute"_s}).toObject();
        QCOMPARE(scheduled[u"schedule"_s].toString(), u"minute"_s);
        QVERIFY(!scheduled[u"nextRun"_s].toString().isEmpty());
        QCOMPARE(json({u"status"_s}).toObject()[u"schedules"_s].toArray().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(finishedRuns() > before, 90000);
        QCOMPARE(json({u"schedule"_s, u"101"_s, u"none"_s}).toObject()[u"schedule"_s].toString(), u"none"_s);
        QTRY_COMPARE_WITH_TIMEOUT(agentEntry(reportAgentId)[u"lastRun"_s][u"outcome"_s].toString(),
                                  u"succeeded"_s, 20000);
    }

    // A run through the instance streams as well; logs --follow reads along; stop ends it, and
    // a second run of a running agent is refused.
    void runFollowAndStopThroughTheInstance()
    {
        Program run = start({u"run"_s, QString::number(heartbeatId)});
        QVERIFY(run.waitForOutput("beat 2"));
        QCOMPARE(command({u"run"_s, QString::number(heartbeatId)}), int(CommandLineTool::NotStarted));
        QCOMPARE(json({u"status"_s}).toObject()[u"running"_s].toArray().size(), 1);

        Program follow = start({u"logs"_s, QString::number(heartbeatId), u"--follow"_s});
        QVERIFY(follow.waitForOutput("beat 2"));
        const int lastBeat = QString::fromUtf8(follow.out()).count(u"beat "_s);
        QVERIFY(follow.waitForOutput(QByteArray("beat ") + QByteArray::number(lastBeat + 2)));
        ::kill(pid_t(follow.process->processId()), SIGINT);
        QVERIFY(follow.waitForEnd());

        const QJsonObject stopped = json({u"stop"_s, QString::number(heartbeatId)}).toObject();
        QCOMPARE(stopped[u"wasRunning"_s].toBool(), true);
        QVERIFY(run.waitForEnd());
        QVERIFY(run.process->exitCode() != 0);
        QVERIFY(!m_headless.hasEnded());
    }

    // SIGTERM, as a service manager sends it, and SIGHUP, as the end of a terminal session sends
    // it, take the quit path, with or without a window: the agents are stopped and what ignores
    // the request is killed when the grace period ends.
    void terminationSignalEndsEveryProcessOfARun_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("signal");
        QTest::newRow("headless, SIGTERM") << QStringList{u"--headless"_s} << SIGTERM;
        QTest::newRow("window, SIGTERM") << QStringList{} << SIGTERM;
        QTest::newRow("headless, SIGHUP") << QStringList{u"--headless"_s} << SIGHUP;
    }

    void terminationSignalEndsEveryProcessOfARun()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, signal);
        if (!m_headless.hasEnded())
            endHeadless();
        Program instance = startInstance(arguments);
        QVERIFY(!instance.hasEnded());
        Program run = start({u"run"_s, QString::number(heartbeatId)});
        QVERIFY(run.waitForOutput("beat 2"));
        const QRegularExpressionMatch child =
            QRegularExpression(u"child (\\d+)"_s).match(QString::fromUtf8(run.out()));
        QVERIFY(child.hasMatch());
        const qint64 grandchild =
            TestSupport::hostProcessId(child.captured(1).toLongLong(), "sleep(600)", m_home.path().toUtf8());
        QVERIFY(grandchild > 0);
        const QList<qint64> agents = heartbeatProcesses();
        QVERIFY(!agents.isEmpty());

        ::kill(pid_t(instance.process->processId()), signal);
        QVERIFY(instance.waitForEnd());
        QCOMPARE(instance.process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(instance.process->exitCode(), 0);
        QTRY_VERIFY(!TestSupport::isRunning(grandchild));
        for (qint64 pid : agents)
            QTRY_VERIFY(!TestSupport::isRunning(pid));
        QVERIFY(run.waitForEnd());
    }

    // The program's own log files: every file in the logs folder of this test's home.
    QStringList logFiles() const
    {
        QStringList found;
        QDirIterator files(m_home.path() + u"/state"_s, {u"*.log"_s}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            found.append(files.next());
        return found;
    }

    // Every kind of instance keeps a log file, and none writes the user's token, an agent's
    // secret value or the e-mail address into it: the agent's name carries all three, and the
    // instance logs the name when the agent runs.
    void logFilesHoldNoSecrets_data()
    {
        QTest::addColumn<QStringList>("instance");
        QTest::newRow("window") << QStringList{};
        QTest::newRow("headless") << QStringList{u"--headless"_s};
        QTest::newRow("command acting alone") << QStringList{u"none"_s};
    }

    void logFilesHoldNoSecrets()
    {
        QFETCH(QStringList, instance);
        if (!m_headless.hasEnded())
            endHeadless();
        QString token;
        for (const DevRequest &request : m_service->received()) {
            if (!request.bearerToken().isEmpty())
                token = request.bearerToken();
        }
        QVERIFY(!token.isEmpty());
        const QString secret = u"agent-secret-value-31415"_s;
        const QString email = u"ada@example.com"_s;
        const auto restore = qScopeGuard([this] {
            setAgentField(failingAgentId, "name", "Always Fails");
            for (auto &agent : m_service->state()["agents"]) {
                if (agent["id"] == failingAgentId)
                    agent["runtime"]["secrets"] = nlohmann::json::object();
            }
        });
        setAgentField(failingAgentId, "name", u"Canary %1 %2 %3"_s.arg(token, secret, email).toStdString());
        for (auto &agent : m_service->state()["agents"]) {
            if (agent["id"] == failingAgentId)
                agent["runtime"]["secrets"]["CANARY"] = secret.toStdString();
        }

        const QStringList before = logFiles();
        const QStringList run{u"run"_s, QString::number(failingAgentId)};
        if (instance == QStringList{u"none"_s}) {
            QCOMPARE(command(run + QStringList{u"--verbose"_s}), 3);
        } else {
            Program started = startInstance(instance);
            QVERIFY(!started.hasEnded());
            QCOMPARE(command(run), 3);
            started.process->terminate();
            QVERIFY(started.waitForEnd());
        }
        QStringList written = logFiles();
        written.removeIf([&before](const QString &file) { return before.contains(file); });
        QCOMPARE(written.size(), 1);
        QFile file(written.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(file.readAll());
        // The line was written, with what it must not show masked.
        QVERIFY2(log.contains(u"Canary"_s), qPrintable(log));
        for (const QString &value : {token, secret, email})
            QVERIFY2(!log.contains(value), qPrintable(value + u" in "_s + written.first()));
    }

    void logout()
    {
        startHeadless();
        QCOMPARE(command({u"logout"_s}), 0);
        QCOMPARE(command({u"status"_s}), int(CommandLineTool::NotSignedIn));
        endHeadless();
        // Alone, too: the sign-out was stored.
        QCOMPARE(command({u"agents"_s}), int(CommandLineTool::NotSignedIn));
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
