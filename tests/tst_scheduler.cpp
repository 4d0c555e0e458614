#include "scheduleloop.h"
#include "schedulerules.h"
#include "testsupport.h"

#include <QTest>

class TestScheduler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }

    void nextRunTime_data()
    {
        QTest::addColumn<qint64>("scheduledAt");
        QTest::addColumn<qint64>("period");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("expected");
        const qint64 minute = 60, hour = 3600, day = 86400, month = 2592000;
        const qint64 now = 1'760'000'000;
        const qint64 tenOClock = 1'760'004'000 - 1'760'004'000 % hour;

        QTest::newRow("minute, due now") << 1000LL << minute << 1000LL << 1060LL;
        QTest::newRow("minute, 4 s late") << 1000LL << minute << 1004LL << 1060LL;
        QTest::newRow("minute, 6 s late") << 1000LL << minute << 1006LL << 1060LL;
        QTest::newRow("minute, exactly one period late") << 1000LL << minute << 1060LL << 1120LL;
        QTest::newRow("unset starts one period from now") << 0LL << hour << now << now + hour;
        QTest::newRow("negative counts as unset") << -50LL << hour << now << now + hour;
        QTest::newRow("future time is kept") << now + 10 << day << now << now + 10;
        QTest::newRow("hourly grid keeps its phase")
            << tenOClock << hour << tenOClock + 2 * hour + 30 * 60 + 10 << tenOClock + 3 * hour;
        QTest::newRow("on a grid point moves one period on")
            << tenOClock << hour << tenOClock + 3 * hour << tenOClock + 4 * hour;
        QTest::newRow("ten days late, daily grid")
            << now - 10 * day - 100 << day << now << now - 100 + day;
        QTest::newRow("month is exactly 30 days") << 0LL << month << now << now + 2592000;
    }

    void nextRunTime()
    {
        QFETCH(qint64, scheduledAt);
        QFETCH(qint64, period);
        QFETCH(qint64, now);
        QFETCH(qint64, expected);
        QCOMPARE(ScheduleRules::nextRunTime(scheduledAt, period, now), expected);
    }

    void latenessLimit_data()
    {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("onTime");
        QTest::newRow("at the time") << 1000LL << true;
        QTest::newRow("4 s late") << 1004LL << true;
        QTest::newRow("5 s late") << 1005LL << false;
        QTest::newRow("6 s late") << 1006LL << false;
    }

    void latenessLimit()
    {
        QFETCH(qint64, now);
        QFETCH(bool, onTime);
        QVERIFY(ScheduleRules::isDue(1000, now));
        QCOMPARE(ScheduleRules::isOnTime(1000, now), onTime);
    }

    void loopRunsAtOnceAndRestartCancelsThePreviousLoop()
    {
        ScheduleLoop loop;
        int firstPasses = 0, secondPasses = 0;
        loop.start([&] { ++firstPasses; });
        QCOMPARE(firstPasses, 1);
        QTRY_COMPARE_WITH_TIMEOUT(firstPasses, 2, 3000);

        loop.start([&] { ++secondPasses; });
        QCOMPARE(secondPasses, 1);
        QTRY_COMPARE_WITH_TIMEOUT(secondPasses, 3, 5000);
        QCOMPARE(firstPasses, 2);

        loop.cancel();
        QTest::qWait(1500);
        QCOMPARE(secondPasses, 3);
    }
};

QTEST_GUILESS_MAIN(TestScheduler)
#include "tst_scheduler.moc"
