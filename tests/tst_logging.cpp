#include "commandline.h"
#include "logfile.h"
#include "logredactor.h"
#include "logsink.h"
#include "statusnotifierhost.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

// The program's log output: quiet standard error, the rotated log file, what never reaches it,
// and a log directory that cannot be written.

Q_LOGGING_CATEGORY(lcTest, "velmoran.test")

namespace
{
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray logText(const QString &directory)
{
    QByteArray text;
    for (const QString &name : LogFile::logFileNames(directory))
        text += readAll(directory + '/' + name);
    return text;
}

QByteArray readTerminal(FILE *terminal)
{
    std::fflush(terminal);
    std::rewind(terminal);
    QByteArray text;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof(buffer), terminal))
        text.append(buffer, qsizetype(n));
    return text;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString oldLogName(int index)
{
    return QStringLiteral("velmoran-20200101-000000-000.%1.log").arg(index, 6, 10, QChar('0'));
}
} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DevService> m_service;
    QTemporaryDir m_scratch;

    // Starts the real program in a home of its own, waits until its log file shows that it talked
    // to the service and drew its window, and ends it. Returns its standard error.
    QByteArray runProgram(const QStringList &arguments, const QString &home, QByteArray *logFile)
    {
        QProcessEnvironment environment = TestSupport::programEnvironment(home, m_service->baseURL());
        environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
                           QStringLiteral("%{type} %{category}: %{message}"));
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELMORAN_BINARY_DIR "/src/velmoran"), arguments);
        if (!program.waitForStarted(10000))
            return "not started";
        const QString logs = home + QStringLiteral("/state/Velmoran/logs");
        const auto started = [&] {
            const QByteArray text = logText(logs);
            return text.contains("Latest App") && text.contains("First frame after");
        };
        // What the log holds when the wait ends is checked by the caller.
        const bool answered = QTest::qWaitFor(started, 20000);
        Q_UNUSED(answered);
        program.terminate();
        program.waitForFinished(10000);
        *logFile = LogFile::logFileNames(logs).isEmpty() ? QByteArray("(no log file)") : logText(logs);
        return program.readAllStandardError();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        m_service = TestSupport::startService();
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("verbose");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("answerOnly");
        QTest::addColumn<bool>("error");
        const QString program = QStringLiteral("velmoran");
        const QString callback = QStringLiteral("velmoran://dev.velmoran.app?state=s&code=c");
        QTest::newRow("none") << QStringList{program} << false << false << QString() << false << false;
        QTest::newRow("hidden") << QStringList{program, "--hidden"} << false << true << QString() << false
                                << false;
        QTest::newRow("verbose and URL")
            << QStringList{program, "--verbose", callback} << true << false << callback << false << false;
        QTest::newRow("URL first") << QStringList{program, callback, "--hidden"} << false << true << callback
                                   << false << false;
        QTest::newRow("other scheme")
            << QStringList{program, "https://example.com"} << false << false << QString() << false << false;
        QTest::newRow("version") << QStringList{program, "--version"} << false << false << QString() << true
                                 << false;
        QTest::newRow("short help") << QStringList{program, "-h"} << false << false << QString() << true
                                    << false;
        QTest::newRow("help beside a URL")
            << QStringList{program, callback, "--help"} << false << false << callback << true << false;
        // A toolkit option (such as -platform) is only known once the application has read it.
        QTest::newRow("unknown option")
            << QStringList{program, "--bogus", "--version"} << false << false << QString() << false << true;
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        const CommandLine options = CommandLine::parse(arguments);
        QTEST(options.verbose, "verbose");
        QTEST(options.hidden, "hidden");
        QTEST(options.url.value_or(QUrl()).toString(), "url");
        QTEST(options.answerOnly, "answerOnly");
        QTEST(!options.error.isEmpty(), "error");
    }

    // The real program: a run writes nothing to standard error unless --verbose (then its debug
    // lines), and no debug line into the log file either way. Started hidden on a desktop without
    // a tray (as this test's), the window shows once the desktop's answer about its tray is
    // overdue, not before: its first frame comes no earlier than that.
    void programOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("debugOnTerminal");
        QTest::addColumn<int>("firstFrameNotBeforeMs");
        QTest::newRow("default") << QStringList{} << false << 0;
        QTest::newRow("verbose") << QStringList{"--verbose"} << true << 0;
        QTest::newRow("hidden") << QStringList{"--hidden"} << false << StatusNotifierHost::callTimeoutMs;
    }

    void programOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, debugOnTerminal);
        QFETCH(int, firstFrameNotBeforeMs);
        QTemporaryDir home;
        QByteArray logFile;
        const QByteArray terminal = runProgram(arguments, home.path(), &logFile);
        QVERIFY2(logFile != "(no log file)", terminal.constData());
        QVERIFY(logFile.contains("Latest App"));
        QCOMPARE(terminal.contains("debug velmoran."), debugOnTerminal);
        QCOMPARE(terminal.contains("info velmoran."), debugOnTerminal);
        // Without --verbose a start on a desktop without a tray prints nothing at all (but for the
        // offscreen platform of this test saying that it cannot raise the window it shows).
        if (!debugOnTerminal) {
            const QByteArray said = QByteArray(terminal).replace(
                "warning default: This plugin does not support raise()\n", QByteArray());
            QVERIFY2(said.isEmpty(), terminal.constData());
        }
        QVERIFY(!logFile.contains(" debug "));
        const QRegularExpression firstFrame(QStringLiteral("First frame after (\\d+) ms"));
        const QRegularExpressionMatch match = firstFrame.match(QString::fromUtf8(logFile));
        QVERIFY2(match.hasMatch(), logFile.constData());
        QVERIFY2(match.captured(1).toInt() >= firstFrameNotBeforeMs, qPrintable(match.captured(0)));
    }

    // --version and --help answer on standard output and nothing else, without a display or a
    // platform plug-in to open one.
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("version") << "--version" << QByteArray("Velmoran 1.0.0\n");
        QTest::newRow("help") << "--help" << QByteArray("  --hidden ");
    }

    void answersWithoutADisplay()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, expected);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"),
                           m_scratch.filePath(QStringLiteral("none")));
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), m_scratch.filePath(QStringLiteral("none")));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELMORAN_BINARY_DIR "/src/velmoran"), {option});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QByteArray output = program.readAllStandardOutput();
        QVERIFY2(output.contains(expected), output.constData());
        QCOMPARE(program.readAllStandardError(), QByteArray());
    }

    // Old files beyond the limit go first, files of other names stay, and a start that writes
    // more than the size limit continues in new files that never pass it.
    void rotation_data()
    {
        QTest::addColumn<int>("oldFiles");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("expectedFiles");
        QTest::addColumn<int>("oldFilesKept");
        QTest::newRow("first start") << 0 << 5 << 1 << 0;
        QTest::newRow("few old files") << 4 << 5 << 5 << 4;
        QTest::newRow("twelve old files") << 12 << 5 << 10 << 9;
        QTest::newRow("rotation within a start") << 3 << 400 << 10 << 0;
    }

    void rotation()
    {
        QFETCH(int, oldFiles);
        QFETCH(int, lines);
        QTemporaryDir dir;
        for (int i = 1; i <= oldFiles; ++i)
            writeFile(dir.filePath(oldLogName(i)), "old\n");
        writeFile(dir.filePath(QStringLiteral("notes.txt")), "kept\n");
        const LogFile::Limits limits{10, 2000};
        {
            LogFile file(dir.path(), limits);
            QVERIFY(file.open());
            for (int i = 0; i < lines; ++i)
                file.append(QByteArray("line ") + QByteArray::number(i) + ' ' + QByteArray(90, 'x'));
            file.flush();
        }
        const QStringList names = LogFile::logFileNames(dir.path());
        QTEST(int(names.size()), "expectedFiles");
        const QStringList old = names.filter(QStringLiteral("velmoran-20200101-"));
        QTEST(int(old.size()), "oldFilesKept");
        if (!old.isEmpty())
            QCOMPARE(old.last(), oldLogName(oldFiles));
        for (const QString &name : names)
            QVERIFY(QFileInfo(dir.filePath(name)).size() <= limits.maxBytes);
        QVERIFY(readAll(dir.filePath(names.last())).contains("line " + QByteArray::number(lines - 1) + ' '));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("notes.txt"))));
    }

    // Each row is logged with a tag that must reach the file, and a value that must not.
    void secretsNeverReachFile_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("secret");
        QTest::newRow("authorization header") << "request Authorization: Bearer eyJhbGciOi.payload.sig"
                                              << "eyJhbGciOi";
        QTest::newRow("credentials after Bearer") << "sent bearer abcdef0123456789"
                                                  << "abcdef0123456789";
        QTest::newRow("token field") << "access_token=tok-4f1e9a"
                                     << "tok-4f1e9a";
        QTest::newRow("json token") << "{\"access_token\": \"tok-json-77\", \"id\": 3}"
                                    << "tok-json-77";
        QTest::newRow("agent token variable") << "AGENT_ACCESS_TOKEN=run-token-5521"
                                              << "run-token-5521";
        QTest::newRow("verifier") << "exchange code_verifier=verif-998877 now"
                                  << "verif-998877";
        QTest::newRow("code query") << "callback velmoran://dev.velmoran.app?state=s1&code=code-31337"
                                    << "code-31337";
        QTest::newRow("code field") << "exchanging code=code-4242"
                                    << "code-4242";
        QTest::newRow("query string") << "GET https://api.example/x?session=sess-abc123&y=1"
                                      << "sess-abc123";
        QTest::newRow("url user info") << "proxy http://bob:pw-5566@proxy.example:3128/"
                                       << "pw-5566";
        QTest::newRow("secret variable") << "env OPENAI_API_KEY=sk-live-0099"
                                         << "sk-live-0099";
        QTest::newRow("password") << "password: hunter-two"
                                  << "hunter-two";
        QTest::newRow("known agent secret") << "agent printed zq-agent-secret-value in its output"
                                            << "zq-agent-secret-value";
        QTest::newRow("known token") << "token is mentioned as known-token-123456"
                                     << "known-token-123456";
        QTest::newRow("signed-in e-mail") << "Updated user email: ada@example.com, level: 3"
                                          << "ada@example.com";
        QTest::newRow("other e-mail") << "invite sent to grace@example.org"
                                      << "grace@example.org";
    }

    void secretsNeverReachFile()
    {
        QFETCH(QString, line);
        QFETCH(QString, secret);
        LogRedactor::shared().setSignedInUser(42, QStringLiteral("ada@example.com"));
        LogRedactor::shared().setSecretValues(
            {QStringLiteral("zq-agent-secret-value"), QStringLiteral("known-token-123456")});
        QTemporaryDir dir;
        FILE *terminal = std::tmpfile();
        {
            LogSink sink(false, terminal);
            QVERIFY(sink.openFile(dir.path()));
            const QString tag = QStringLiteral("[%1]").arg(QString::fromLatin1(QTest::currentDataTag()));
            qCInfo(lcTest).noquote() << tag << line;
            qCWarning(lcTest).noquote() << tag << line;
            sink.flush();
            const QByteArray text = logText(dir.path());
            QCOMPARE(text.count(tag.toUtf8()), 2);
            QVERIFY2(!text.contains(secret.toUtf8()), text.constData());
            for (const QString &warning : sink.recentWarnings())
                QVERIFY(!warning.contains(secret));
            if (secret == QLatin1String("ada@example.com"))
                QVERIFY(text.contains("user 42"));
        }
        QVERIFY(!readTerminal(terminal).contains(secret.toUtf8()) || secret.contains('@'));
        std::fclose(terminal);
        LogRedactor::shared().setSignedInUser(0, QString());
        LogRedactor::shared().setSecretValues({});
    }

    // Debug lines stay out of the file; info, warnings and errors go in, one line each.
    void levels()
    {
        QTemporaryDir dir;
        FILE *terminal = std::tmpfile();
        {
            LogSink sink(false, terminal);
            QVERIFY(sink.openFile(dir.path()));
            QLoggingCategory::setFilterRules(QStringLiteral("velmoran.test.debug=true"));
            qCDebug(lcTest) << "a debug line";
            qCInfo(lcTest) << "an info line";
            qCWarning(lcTest) << "a warning\nwith a second line";
            qCCritical(lcTest) << "a critical line";
            sink.flush();
            const QByteArray text = logText(dir.path());
            QVERIFY(!text.contains("a debug line"));
            QVERIFY(text.contains(" info velmoran.test: an info line\n"));
            QVERIFY(text.contains(" warning velmoran.test: a warning\n    with a second line\n"));
            QVERIFY(text.contains(" critical velmoran.test: a critical line\n"));
            QCOMPARE(sink.recentWarnings().size(), 2);
        }
        const QByteArray shown = readTerminal(terminal);
        std::fclose(terminal);
        QVERIFY(shown.contains("a debug line"));
        QVERIFY(!shown.contains("an info line"));
        QVERIFY(shown.contains("a warning"));
    }

    // Without a writable directory the program goes on: the file's lines go to standard error,
    // which is told so once.
    void unwritableDirectory_data()
    {
        QTest::addColumn<QString>("directory");
        writeFile(m_scratch.filePath(QStringLiteral("plain-file")), "not a folder\n");
        QTest::newRow("below a file") << m_scratch.filePath(QStringLiteral("plain-file/logs"));
        QTest::newRow("read-only file system") << QStringLiteral("/proc/velmoran-logs");
    }

    void unwritableDirectory()
    {
        QFETCH(QString, directory);
        FILE *terminal = std::tmpfile();
        {
            LogSink sink(false, terminal);
            QVERIFY(!sink.openFile(directory));
            for (int i = 0; i < 3; ++i)
                qCInfo(lcTest) << "info" << i;
            qCWarning(lcTest) << "still warning";
        }
        const QByteArray shown = readTerminal(terminal);
        std::fclose(terminal);
        QCOMPARE(shown.count("cannot be written"), 1);
        QVERIFY(shown.contains("info 2"));
        QVERIFY(shown.contains("still warning"));
    }
};

QTEST_MAIN(TestLogging)
#include "tst_logging.moc"
