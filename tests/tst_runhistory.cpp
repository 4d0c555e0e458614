// The run history in the store (its schema upgrade from the first version, recording, the limit
// per agent, runs cut short by the program's end), the texts of the run list's rows, and the log
// viewer that reads logs from their end.
#include "helpers.h"
#include "logviewermodel.h"
#include "runlistmodel.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace
{

// A log of `count` numbered lines "line <n>" (n from 1), each padded to about `width` bytes.
QByteArray numberedLines(int count, int width = 40)
{
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += QByteArray("line ") + QByteArray::number(n).leftJustified(width, '.') + '\n';
    return bytes;
}

QString lineText(int n, int width = 40)
{
    return u"line "_s + QString::number(n).leftJustified(width, u'.');
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList allLines(const LogViewerModel &model)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row)
        lines.append(model.data(model.index(row), LogViewerModel::LineRole).toString());
    return lines;
}

} // namespace

class TestRunHistory : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<StoreContext> m_store;

    StoreContext *store() { return m_store.get(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }

    void init()
    {
        m_store.reset();
        QFile::remove(path(u"Agent.store"_s));
        auto opened = StoreContext::open(path(u"Agent.store"_s));
        QVERIFY2(opened, opened ? "" : qPrintable(opened.error()));
        m_store = std::move(opened).value();
    }

    // A store written by the first schema version (agent, artifacts, runtime, a message) is
    // upgraded in place and keeps everything it held.
    void upgradesAStoreOfTheFirstVersion()
    {
        const QString copy = path(u"old/Agent.store"_s);
        QDir().mkpath(path(u"old"_s));
        QVERIFY(QFile::copy(QStringLiteral(VELMORAN_TEST_DATA "/agentstore-v10000.sqlite"), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        auto opened = StoreContext::open(copy);
        QVERIFY2(opened, opened ? "" : qPrintable(opened.error()));
        StoreContext *old = opened.value().get();
        QCOMPARE(old->select(u"PRAGMA user_version"_s).value().first().first().toInt(),
                 StoreContext::schemaVersion);

        User user;
        user.id = 7;
        const QList<StorageAgentV2> agents = StorageManager::agentRecords(user, old);
        QCOMPARE(agents.size(), 1);
        QCOMPARE(agents[0].id, 41);
        QCOMPARE(agents[0].updateAt, 1700000000);
        QCOMPARE(agents[0].scheduleValue(), Schedule::Hour);
        QCOMPARE(agents[0].scheduledAt, 1760000000);
        QCOMPARE(agents[0].envs, (QMap<QString, QString>{{u"REGION"_s, u"eu"_s}}));
        QCOMPARE(agents[0].artifactValues(), (QStringList{u"report.txt"_s, u"summary.md"_s}));
        QCOMPARE(StorageManager::latestRuntime(old)->id, u"1.2.0"_s);
        const AgentPtr agent = Agent::create({.id = 41, .name = u"Old"_s});
        const auto messages = StorageManager::fetchChatMessages(*agent, old);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].content, uR"({"text":"kept"})"_s);

        const auto run = StorageManager::startRun(41, RunTrigger::Schedule, 5000, path(u"runs"_s), old);
        QVERIFY(run);
        QCOMPARE(StorageManager::fetchRuns(41, 10, old), QList<StorageRun>{*run});

        // Opening it again changes nothing more.
        opened.value().reset();
        auto again = StoreContext::open(copy);
        QVERIFY(again);
        QCOMPARE(StorageManager::fetchRuns(41, 10, again.value().get()).size(), 1);
    }

    void recordsRunsNewestFirst()
    {
        const auto first = StorageManager::startRun(3, RunTrigger::RunButton, 1000, path(u"runs"_s), store());
        const auto second = StorageManager::startRun(3, RunTrigger::Schedule, 2000, QString(), store());
        const auto other = StorageManager::startRun(4, RunTrigger::RunButton, 3000, path(u"runs"_s), store());
        QVERIFY(first && second && other);
        QCOMPARE(first->logFile, path(u"runs/%1.log"_s.arg(first->id)));
        QVERIFY(second->logFile.isEmpty());
        StorageManager::finishRun(first->id, RunOutcome::Failed, 1500, 3, QString(), store());
        StorageManager::finishRun(second->id, RunOutcome::NotStarted, 2001, std::nullopt,
                                  u"Invalid Agent File"_s, store());

        const QList<StorageRun> runs = StorageManager::fetchRuns(3, 10, store());
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs[0].id, second->id);
        QCOMPARE(runs[0].outcome, RunOutcome::NotStarted);
        QCOMPARE(runs[0].exitStatus, std::nullopt);
        QCOMPARE(runs[0].error, u"Invalid Agent File"_s);
        QCOMPARE(runs[1].trigger, RunTrigger::RunButton);
        QCOMPARE(runs[1].outcome, RunOutcome::Failed);
        QCOMPARE(runs[1].exitStatus, 3);
        QCOMPARE(runs[1].endedAt, 1500);

        // A run still recorded as running when the program starts again was cut short; one whose
        // end the program before could not record for a full disk failed for it.
        const auto lostToFullDisk =
            StorageManager::startRun(4, RunTrigger::RunButton, 3500, path(u"runs"_s), store());
        QVERIFY(lostToFullDisk);
        StorageManager::closeUnfinishedRuns(
            9000, store(), [&](const QString &logFile) { return logFile == lostToFullDisk->logFile; });
        const QList<StorageRun> closed = StorageManager::fetchRuns(4, 2, store());
        QCOMPARE(closed.size(), 2);
        QCOMPARE(closed[0].outcome, RunOutcome::Failed);
        QCOMPARE(closed[0].error, StorageRun::diskFullError());
        QCOMPARE(closed[0].exitStatus, std::nullopt);
        const StorageRun interrupted = closed[1];
        QCOMPARE(interrupted.outcome, RunOutcome::Interrupted);
        QCOMPARE(interrupted.endedAt, 9000);
        QCOMPARE(StorageManager::fetchRuns(3, 10, store())[1].outcome, RunOutcome::Failed);

        const AgentPtr agent = Agent::create({.id = 3, .name = u"Three"_s});
        StorageManager::deleteAgentRecord(*agent, store());
        QVERIFY(StorageManager::fetchRuns(3, 10, store()).isEmpty());
        QCOMPARE(StorageManager::fetchRuns(4, 10, store()).size(), 2);
    }

    void keepsTheNewestRunsPerAgent()
    {
        const int limit = StorageManager::runHistoryLimit;
        QList<StorageRun> started;
        for (int n = 0; n < limit + 3; ++n)
            started.append(
                *StorageManager::startRun(8, RunTrigger::Schedule, 1000 + n, path(u"runs"_s), store()));
        StorageManager::startRun(9, RunTrigger::Schedule, 1, path(u"runs"_s), store());

        QStringList dropped = StorageManager::pruneRuns(8, limit, store());
        dropped.sort();
        QStringList oldest{started[0].logFile, started[1].logFile, started[2].logFile};
        oldest.sort();
        QCOMPARE(dropped, oldest);
        const QList<StorageRun> kept = StorageManager::fetchRuns(8, limit + 10, store());
        QCOMPARE(kept.size(), limit);
        QCOMPARE(kept.first().id, started.last().id);
        QCOMPARE(kept.last().id, started[3].id);
        QCOMPARE(StorageManager::fetchRuns(9, 10, store()).size(), 1);
        QVERIFY(StorageManager::pruneRuns(8, limit, store()).isEmpty());
    }

    // The texts of a row in the interface language: the outcome, the duration once the run
    // ended, and the summary of start, trigger, duration and outcome.
    void runRowTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<qint64>("milliseconds"); // -1: still running
        QTest::addColumn<int>("exitStatus");      // -1: none
        QTest::addColumn<QString>("outcomeText");
        QTest::addColumn<QString>("durationText");
        QTest::addColumn<QString>("summaryAfterStart");
        QTest::addColumn<QString>("error");
        const int button = int(RunTrigger::RunButton);
        const int schedule = int(RunTrigger::Schedule);
        QTest::newRow("running") << u"en"_s << button << int(RunOutcome::Running) << qint64(-1) << -1
                                 << u"Running"_s << QString() << u" · Manual · Running"_s << QString();
        QTest::newRow("succeeded") << u"en"_s << schedule << int(RunOutcome::Succeeded) << qint64(65'400) << 0
                                   << u"Finished"_s << u"1:05"_s << u" · Scheduled · 1:05 · Finished"_s
                                   << QString();
        QTest::newRow("failed") << u"en"_s << button << int(RunOutcome::Failed) << qint64(9'000) << 2
                                << u"Failed (exit status 2)"_s << u"0:09"_s
                                << u" · Manual · 0:09 · Failed (exit status 2)"_s << QString();
        QTest::newRow("not started") << u"en"_s << button << int(RunOutcome::NotStarted) << qint64(0) << -1
                                     << u"Did not start"_s << u"0:00"_s
                                     << u" · Manual · 0:00 · Did not start"_s << QString();
        QTest::newRow("interrupted after hours")
            << u"en"_s << schedule << int(RunOutcome::Interrupted) << qint64((2 * 3600 + 3 * 60 + 4) * 1000)
            << -1 << u"Interrupted"_s << u"2:03:04"_s << u" · Scheduled · 2:03:04 · Interrupted"_s
            << QString();
        QTest::newRow("German") << u"de"_s << schedule << int(RunOutcome::Failed) << qint64(600'000) << 1
                                << u"Fehlgeschlagen (Exit-Status 1)"_s << u"10:00"_s
                                << u" · Geplant · 10:00 · Fehlgeschlagen (Exit-Status 1)"_s << QString();
        QTest::newRow("Japanese") << u"ja"_s << button << int(RunOutcome::Succeeded) << qint64(3'600'000) << 0
                                  << u"完了"_s << u"1:00:00"_s << u" · 手動 · 1:00:00 · 完了"_s << QString();
        QTest::newRow("failed: disk full")
            << u"en"_s << button << int(RunOutcome::Failed) << qint64(1'000) << -1 << u"Failed: disk full"_s
            << u"0:01"_s << u" · Manual · 0:01 · Failed: disk full"_s << StorageRun::diskFullError();
    }

    void runRowTexts()
    {
        QFETCH(QString, language);
        QFETCH(int, trigger);
        QFETCH(int, outcome);
        QFETCH(qint64, milliseconds);
        QFETCH(int, exitStatus);
        QTranslator translator;
        QVERIFY(translator.load(u":/i18n/velmoran_%1.qm"_s.arg(language)));
        QCoreApplication::installTranslator(&translator);
        const QLocale locale(language);
        QLocale::setDefault(locale);
        const QDateTime start(QDate(2026, 12, 13), QTime(4, 47, 50));
        StorageRun run;
        run.trigger = RunTrigger(trigger);
        run.outcome = RunOutcome(outcome);
        run.startedAt = start.toMSecsSinceEpoch();
        if (milliseconds >= 0)
            run.endedAt = run.startedAt + milliseconds;
        if (exitStatus >= 0)
            run.exitStatus = exitStatus;
        QFETCH(QString, error);
        run.error = error;

        const QString outcomeText = RunListModel::outcomeText(run);
        const QString durationText = RunListModel::durationText(run);
        const QString summary = RunListModel::summary(run);
        QLocale::setDefault(QLocale(u"en"_s));
        QCoreApplication::removeTranslator(&translator);

        QTEST(outcomeText, "outcomeText");
        QTEST(durationText, "durationText");
        QFETCH(QString, summaryAfterStart);
        QCOMPARE(summary, displayDateTime(start, locale) + summaryAfterStart);
    }

    // --- Log viewer -------------------------------------------------------------------------

    // The end of a log several slices long shows at once; scrolling up adds the rest, in order,
    // without a line cut in two or listed twice.
    void showsTheEndFirstAndEarlierPartsOnDemand_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("finalLineEnd");
        QTest::newRow("one slice") << 20 << true;
        QTest::newRow("several slices") << 20000 << true;
        QTest::newRow("last line unfinished") << 20000 << false;
    }

    void showsTheEndFirstAndEarlierPartsOnDemand()
    {
        QFETCH(int, lines);
        QFETCH(bool, finalLineEnd);
        QByteArray bytes = numberedLines(lines);
        if (!finalLineEnd)
            bytes.chop(1);
        QVERIFY(writeFile(path(u"big.log"_s), bytes));

        LogViewerModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setFilePath(path(u"big.log"_s));
        QCOMPARE(model.notice(), LogViewerModel::Notice::None);
        QVERIFY(model.rowCount() > 0);
        QVERIFY(model.rowCount() * 45 <= LogViewerModel::sliceBytes);
        QCOMPARE(allLines(model).constLast(), lineText(lines));
        QCOMPARE(model.atStart(), bytes.size() <= LogViewerModel::sliceBytes);

        int steps = 0;
        while (!model.atStart() && steps++ < 1000)
            QVERIFY(model.loadEarlier() > 0);
        QStringList expected;
        for (int n = 1; n <= lines; ++n)
            expected.append(lineText(n));
        QCOMPARE(allLines(model), expected);
        QCOMPARE(model.loadEarlier(), 0);
    }

    void oddContentsNeverBreakIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("tail");
        QTest::newRow("carriage returns") << QByteArray("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("empty lines") << QByteArray("\n\nx\n\n")
                                     << QStringList{QString(), QString(), u"x"_s, QString()};
        QTest::newRow("invalid UTF-8")
            << QByteArray("ok\n\xff\xfe\n") << QStringList{u"ok"_s, u"\uFFFD\uFFFD"_s};
    }

    void oddContentsNeverBreakIt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, tail);
        QVERIFY(writeFile(path(u"odd.log"_s), bytes));
        LogViewerModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setFilePath(path(u"odd.log"_s));
        QCOMPARE(allLines(model), tail);
    }

    // A line far longer than a slice comes in slice-long pieces that together hold all of it.
    void splitsAnEndlessLineIntoPieces()
    {
        const QByteArray endless(3 * LogViewerModel::sliceBytes + 10, 'z');
        QVERIFY(writeFile(path(u"endless.log"_s), "first\n" + endless + "\n"));
        LogViewerModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setFilePath(path(u"endless.log"_s));
        while (!model.atStart())
            QVERIFY(model.loadEarlier() > 0);
        const QStringList lines = allLines(model);
        QCOMPARE(lines.first(), u"first"_s);
        QCOMPARE(lines.mid(1).join(QString()), QString::fromLatin1(endless));
    }

    void missingEmptyOrChangedFilesSaySo()
    {
        LogViewerModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy notices(&model, &LogViewerModel::noticeChanged);
        model.setFilePath(path(u"never-written.log"_s));
        QCOMPARE(model.notice(), LogViewerModel::Notice::Missing);
        QCOMPARE(model.rowCount(), 0);

        QVERIFY(writeFile(path(u"empty.log"_s), QByteArray()));
        model.setFilePath(path(u"empty.log"_s));
        QCOMPARE(model.notice(), LogViewerModel::Notice::Empty);

        // Truncated behind the viewer's back: what was read stays, the rest is not read.
        QVERIFY(writeFile(path(u"shrinking.log"_s), numberedLines(5000)));
        model.setFilePath(path(u"shrinking.log"_s));
        const QStringList shown = allLines(model);
        QVERIFY(writeFile(path(u"shrinking.log"_s), numberedLines(10)));
        QCOMPARE(model.loadEarlier(), 0);
        QCOMPARE(model.notice(), LogViewerModel::Notice::Changed);
        QCOMPARE(allLines(model), shown);
        model.reload();
        QCOMPARE(model.notice(), LogViewerModel::Notice::None);
        QCOMPARE(model.rowCount(), 10);

        // Removed: the same.
        model.setFilePath(path(u"shrinking.log"_s));
        QVERIFY(QFile::remove(path(u"shrinking.log"_s)));
        model.reload();
        QCOMPARE(model.notice(), LogViewerModel::Notice::Missing);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(notices.size() >= 4);
    }

    // Agent code may put anything in place of a run log in its folder: a link to a secret, to an
    // endless device, a named pipe, or the log folder itself as a link. The viewer reads none of
    // it, at once, and says why it shows nothing.
    void refusesWhatAgentCodePutsInPlaceOfALog_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::newRow("link to a secret") << u"secret"_s;
        QTest::newRow("link to /dev/zero") << u"zero"_s;
        QTest::newRow("named pipe") << u"fifo"_s;
        QTest::newRow("log folder a link") << u"folder"_s;
    }

    void refusesWhatAgentCodePutsInPlaceOfALog()
    {
        QFETCH(QString, plant);
        const QByteArray secret = "-----BEGIN OPENSSH PRIVATE KEY-----\n";
        QVERIFY(writeFile(path(u"id_ed25519"_s), secret));
        QDir agentFolder(path(u"Agent_1"_s));
        QVERIFY(agentFolder.removeRecursively() && agentFolder.mkpath(u"runs"_s));
        const QString log = agentFolder.filePath(u"runs/1.log"_s);
        if (plant == u"secret"_s)
            QVERIFY(QFile::link(path(u"id_ed25519"_s), log));
        if (plant == u"zero"_s)
            QVERIFY(QFile::link(u"/dev/zero"_s, log));
        if (plant == u"fifo"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(log).constData(), 0600), 0);
        if (plant == u"folder"_s) {
            QVERIFY(QDir(agentFolder.filePath(u"runs"_s)).removeRecursively());
            QVERIFY(QDir().mkpath(path(u"elsewhere"_s)));
            QVERIFY(writeFile(path(u"elsewhere/1.log"_s), secret));
            QVERIFY(QFile::link(path(u"elsewhere"_s), agentFolder.filePath(u"runs"_s)));
        }

        LogViewerModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setFilePath(log);
        QCOMPARE(model.notice(), LogViewerModel::Notice::NotAFile);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.loadEarlier(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRunHistory)
#include "tst_runhistory.moc"
