/*
 * Checks two things a user can hand over. One is the diagnostics text built from the signed-in
 * state and the current log, with its clipboard copy. The other is the crash marker a dying start
 * leaves, which CrashMarker::take reads once and DesktopPresence shows as a notice. initTestCase
 * opens one shared state holding a single agent with a stored secret, and every row runs against
 * that state. For crash rows, main sees the marker variable and runs crashChild in place of the
 * tests.
 */
#include "chatfixtures.h"
#include "diagnostics.h"
#include "logsink.h"
#include "storagemanager.h"
#include "testsupport.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <unistd.h>

// The diagnostics a user can hand over: the text block and its clipboard copy, and the notice
// after a start that ended on a fatal signal. The crashing start is this test binary, started
// again as a child that installs the crash marker and kills itself.

static const char *const crashPathVariable = "VELMORAN_CRASH_MARKER";
// The child sends itself the signal number read from this variable; the path variable above also
// tells main to take the child path.
static const char *const crashSignalVariable = "VELMORAN_CRASH_SIGNAL";

// Warnings under this category reach the current log, where the expected row shows them as
// "warning velmoran.test: ...".
Q_LOGGING_CATEGORY(lcDiagnosticsTest, "velmoran.test")

static int crashChild()
{
    // Exit code 2 means the marker could not be installed; the parent then sees a normal exit and
    // fails on CrashExit.
    if (!CrashMarker::install(qEnvironmentVariable(crashPathVariable)))
        return 2;
    ::kill(::getpid(), qEnvironmentVariableIntValue(crashSignalVariable));
    // Reached only if the signal did not end the process, which the parent also reports as a
    // normal exit.
    return 3;
}

// m_state, m_store, m_user and the session helpers are used here without being declared, so they
// come from SignedInCase.
class TestDiagnostics : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    static User signedInUser()
    {
        User user;
        // The email and token are values textFields requires to be absent from the block, while
        // the id 42 is expected to replace the email.
        user.id = 42;
        user.email = QStringLiteral("ada@example.com");
        user.language = QStringLiteral("en");
        user.accessToken = QStringLiteral("token-diag-8c1f2e");
        return user;
    }

    // One listed agent whose stored secret is known.
    void listAgent(const User &user)
    {
        Agent::Runtime runtime;
        runtime.secrets.insert(QStringLiteral("SERVICE_PASSWORD"), QStringLiteral("agent-secret-5f3a"));
        runtime.env.insert(QStringLiteral("MODE"), QStringLiteral("fast"));
        const AgentPtr agent = ChatFixtures::makeAgent(7, {.name = QStringLiteral("Helper"),
                                                           .status = Agent::Status::Draft,
                                                           .channelId = QString(),
                                                           .runtime = runtime});
        // Storing the runtime puts the agent's secret and its key name into storage, so the checks
        // in textFields cover stored secrets too.
        StorageManager::saveAgentRuntime(*agent, user, m_store.get());
        // This single listed agent is what the "Agents: 1" row counts.
        setAgents({agent}, false, user);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Stored agent secrets are sealed: the key file stands in for the keychain.
        QVERIFY(startSession());
        m_user = signedInUser();
        // The state is opened before the agent is listed because listAgent writes through m_store
        // and the state.
        QVERIFY(openState());
        listAgent(m_user);
    }

    void cleanupTestCase() { closeState(); }

    void textFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("nothing secret") << "holds no passwords, tokens, secret values";
        QTest::newRow("program") << "\nProgram: Velmoran 1.0.0 (";
        QTest::newRow("qt") << "\nQt: " + QString::fromLatin1(qVersion());
        QTest::newRow("system") << "\nOperating system: ";
        QTest::newRow("desktop") << "\nDesktop: ";
        QTest::newRow("display") << "\nDisplay server: ";
        QTest::newRow("scale") << "\nScale factor: ";
        QTest::newRow("language") << "\nLanguage: ";
        QTest::newRow("theme") << "\nTheme: System";
        QTest::newRow("environment") << "\nEnvironment: development";
        // Matches the key file that initTestCase uses in place of the keychain.
        QTest::newRow("key storage") << "\nKey storage: key file\n";
        QTest::newRow("runtime") << "\nRuntime: not installed";
        QTest::newRow("data size") << "\nData directory size: ";
        QTest::newRow("agents") << "\nAgents: 1\n";
        QTest::newRow("warnings") << "\nLast 20 warnings of the current log:\n";
        // Traced: the logged line names the email, the agent secret and the token, and the block
        // must show the email as "user 42" and everything after "with" as one "[redacted]".
        QTest::newRow("recent warning")
            << "warning velmoran.test: agent 7 failed for user 42 with [redacted]";
    }

    // The block names each field, carries the recent warnings in their redacted form, and holds
    // none of the user's or the agent's secrets; the clipboard gets the same text.
    void textFields()
    {
        QFETCH(QString, field);
        QTemporaryDir logs;
        // Terminal output goes into a temporary file so the test does not write to the real
        // console.
        FILE *terminal = std::tmpfile();
        LogSink sink(false, terminal);
        // The sink writes its current log into the temporary directory, and Diagnostics reads its
        // recent warnings from there.
        QVERIFY(sink.openFile(logs.path()));
        Diagnostics diagnostics(*m_state, &sink);
        // noquote keeps the message unquoted, so the redacted form can be matched word for word.
        qCWarning(lcDiagnosticsTest).noquote()
            << "agent 7 failed for ada@example.com with agent-secret-5f3a and token-diag-8c1f2e";
        const QString text = diagnostics.diagnosticsText();
        QVERIFY2(text.contains(field), qPrintable(text));
        // The key name of the agent secret must be absent as well, not only the values.
        for (const QString &secret :
             {QStringLiteral("ada@example.com"), QStringLiteral("agent-secret-5f3a"),
              QStringLiteral("token-diag-8c1f2e"), QStringLiteral("SERVICE_PASSWORD")})
            QVERIFY2(!text.contains(secret), qPrintable(secret));
        diagnostics.copyDiagnostics();
        // The clipboard needs the QGuiApplication created in main.
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        std::fclose(terminal);
    }

    void crashNotice_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("name");
        QTest::newRow("segmentation fault") << int(SIGSEGV) << "SIGSEGV";
        QTest::newRow("abort") << int(SIGABRT) << "SIGABRT";
        QTest::newRow("bus error") << int(SIGBUS) << "SIGBUS";
    }

    // A start that dies on a fatal signal leaves the marker; the next start shows the notice
    // once, and dismissing it hides it.
    void crashNotice()
    {
        QFETCH(int, signal);
        QTemporaryDir state;
        // The "state" subdirectory does not exist yet, so the child's install has to create it
        // before writing the marker.
        const QString marker = state.filePath(QStringLiteral("state/crash-marker"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(crashPathVariable), marker);
        environment.insert(QString::fromLatin1(crashSignalVariable), QString::number(signal));
        child.setProcessEnvironment(environment);
        // Restarting this same binary with no arguments makes main take the crashChild path
        // because the variable is set.
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), signal);

        QFile file(marker);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        file.close();
        QVERIFY(content.startsWith("velmoran-crash "));
        // Only the frame is checked here; take below must turn the middle into a time within a
        // minute of now.
        QVERIFY(content.endsWith(' ' + QByteArray::number(signal) + '\n'));

        const auto report = CrashMarker::take(marker);
        QVERIFY(report.has_value());
        QVERIFY(qAbs(report->time.secsTo(QDateTime::currentDateTime())) < 60);
        QVERIFY(!QFile::exists(marker));
        // take deletes the marker, so a second call finds nothing and the notice can appear only
        // once.
        QVERIFY(!CrashMarker::take(marker).has_value());

        DesktopPresence *desktop = m_state->desktop();
        desktop->reportPreviousCrash(*report);
        QFETCH(QString, name);
        QVERIFY(desktop->crashNotice().startsWith(name + ", "));
        // The spy starts after reportPreviousCrash, so it counts only the change caused by
        // dismissing.
        QSignalSpy changed(desktop, &DesktopPresence::crashNoticeChanged);
        desktop->dismissCrashNotice();
        // Dismissing clears the shared desktop's notice, so the next row starts without one.
        QCOMPARE(desktop->crashNotice(), QString());
        QCOMPARE(changed.size(), 1);
    }

    // What is not a marker this program wrote is dropped, and removed.
    void garbledMarker_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("other text") << QByteArray("hello world\n");
        QTest::newRow("missing signal") << QByteArray("velmoran-crash 1700000000\n");
        QTest::newRow("negative signal") << QByteArray("velmoran-crash 1700000000 -11\n");
        QTest::newRow("not numbers") << QByteArray("velmoran-crash abc 11\n");
        // A well-formed prefix followed by 200 extra bytes must still be rejected.
        QTest::newRow("too long") << QByteArray("velmoran-crash 1700000000 11 ") + QByteArray(200, 'x');
    }

    void garbledMarker()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString marker = dir.filePath(QStringLiteral("crash-marker"));
        QFile file(marker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QVERIFY(!CrashMarker::take(marker).has_value());
        // Rejected content is removed as well, so a bad marker is not read again on the next
        // start.
        QVERIFY(!QFile::exists(marker));
    }
};

int main(int argc, char *argv[])
{
    // The child branches off before any application object exists and never runs the tests.
    if (qEnvironmentVariableIsSet(crashPathVariable))
        return crashChild();
    // QGuiApplication rather than QCoreApplication, because textFields uses the clipboard.
    QGuiApplication app(argc, argv);
    TestDiagnostics test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_diagnostics.moc"
