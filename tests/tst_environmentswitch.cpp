// The hidden environment switch: the eighth click in a row writes the other environment,
// flushes the preferences and ends the program with status 0; fewer clicks, or a pause in the
// row, do nothing.
#include "environment.h"
#include "environmentswitch.h"
#include "testsupport.h"

#include <QSettings>

class TestEnvironmentSwitch : public QObject
{
    Q_OBJECT

    QList<int> m_exits;

    static QVariant storedEnvironment()
    {
        // A fresh reader of the file, as the next start would read it.
        return QSettings(QSettings().fileName(), QSettings::IniFormat).value(QStringLiteral("environment"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        EnvironmentSwitch::exitProgram = [this](int status) { m_exits.append(status); };
    }

    void init() { m_exits.clear(); }

    void eighthClickSwitches_data()
    {
        QTest::addColumn<bool>("production");
        QTest::addColumn<QString>("written");
        QTest::newRow("from production") << true << "Dev";
        QTest::newRow("from development") << false << "Pro";
    }

    void eighthClickSwitches()
    {
        QFETCH(bool, production);
        QFETCH(QString, written);
        TestSupport::isolate(production);
        const QVariant before = storedEnvironment();
        EnvironmentSwitch environmentSwitch;
        for (int click = 1; click < EnvironmentSwitch::clicksToSwitch; ++click)
            environmentSwitch.click();
        QCOMPARE(environmentSwitch.clickCount(), 7);
        QCOMPARE(storedEnvironment(), before);
        QVERIFY(m_exits.isEmpty());

        environmentSwitch.click();
        QCOMPARE(storedEnvironment().toString(), written);
        QCOMPARE(m_exits, QList<int>{0});
        QCOMPARE(environmentSwitch.clickCount(), 0);
    }

    // "dev" in lower case is production, so the switch writes "Dev".
    void onlyExactDevIsDevelopment()
    {
        TestSupport::isolate(true);
        QSettings().setValue(QStringLiteral("environment"), QStringLiteral("dev"));
        Environment::resetForTesting();
        EnvironmentSwitch::switchEnvironment();
        QCOMPARE(storedEnvironment().toString(), QStringLiteral("Dev"));
    }

    void pauseStartsANewRow()
    {
        TestSupport::isolate(true);
        EnvironmentSwitch environmentSwitch;
        for (int click = 0; click < 7; ++click)
            environmentSwitch.click();
        QTest::qWait(EnvironmentSwitch::maxPauseMs + 200);
        environmentSwitch.click();
        QCOMPARE(environmentSwitch.clickCount(), 1);
        QVERIFY(m_exits.isEmpty());
        QVERIFY(!storedEnvironment().isValid());
    }
};

QTEST_GUILESS_MAIN(TestEnvironmentSwitch)
#include "tst_environmentswitch.moc"
