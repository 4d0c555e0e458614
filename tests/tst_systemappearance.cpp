// The system's appearance: the desktop portal's colour scheme, read over the session bus and
// followed through its change signal, against a stand-in portal; the palette's lightness where
// the portal states no preference or does not answer.
#include "systemappearance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

static const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
static const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
static const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// The Settings interface of the desktop portal, answering Read as the portal does: the value
// in a variant inside a variant.
class StandInPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Held as a QVariant rather than a uint so a test row can hand out a value of the wrong type;
    // the default 0 means no preference.
    QVariant colorScheme = uint(0);

public Q_SLOTS:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        // Any other group or key gets an empty string, wrapped twice like a real answer.
        if (group != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
    }
};

class TestSystemAppearance : public QObject
{
    Q_OBJECT

    QDBusConnection m_portalBus{QStringLiteral("")};
    // Exported on m_portalBus, a connection of its own, so calls from the session-bus connection
    // reach it through the bus daemon as they would a real portal.
    StandInPortal m_portal;

    static QPalette paletteWithWindow(const QColor &window)
    {
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        return palette;
    }

    // Only the well-known name comes and goes; the object stays registered at portalPath, so calls
    // that name the service fail while it is unregistered.
    void setPortalRunning(bool running)
    {
        if (running)
            QVERIFY(m_portalBus.registerService(portalService));
        else
            QVERIFY(m_portalBus.unregisterService(portalService));
    }

    void emitSettingChanged(const QVariant &value)
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        // Arguments in the order group, key, value; the value is sent inside a variant.
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(value));
        QVERIFY(m_portalBus.send(signal));
    }

    // Returns nullptr if portalReadFinished never fires; the 2000 ms beyond the appearance's own
    // portal timeout lets a read that gets no answer still finish in time.
    static std::unique_ptr<SystemAppearance> readAppearance()
    {
        auto appearance = std::make_unique<SystemAppearance>(QDBusConnection::sessionBus());
        QSignalSpy finished(appearance.get(), &SystemAppearance::portalReadFinished);
        if (!finished.wait(SystemAppearance::portalTimeoutMs + 2000))
            return nullptr;
        return appearance;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("No session bus (the test command provides one)");
        // Replaces the unconnected placeholder built by the member initializer.
        m_portalBus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-in portal"));
        QVERIFY(m_portalBus.isConnected());
        QVERIFY(m_portalBus.registerObject(portalPath, &m_portal, QDBusConnection::ExportAllSlots));
        // A known light palette, so no test depends on the desktop's own palette.
        QGuiApplication::setPalette(paletteWithWindow(Qt::white));
    }

    void portalDecides_data()
    {
        QTest::addColumn<QVariant>("scheme");
        QTest::addColumn<QColor>("paletteWindow");
        QTest::addColumn<bool>("dark");
        QTest::newRow("prefers dark on a light palette") << QVariant(uint(1)) << QColor(Qt::white) << true;
        QTest::newRow("prefers light on a dark palette") << QVariant(uint(2)) << QColor(Qt::black) << false;
        QTest::newRow("no preference: dark palette") << QVariant(uint(0)) << QColor(30, 30, 30) << true;
        QTest::newRow("no preference: light palette") << QVariant(uint(0)) << QColor(Qt::white) << false;
        // 7 is neither 1 nor 2, so the test expects the black palette to decide: dark.
        QTest::newRow("unknown value: palette") << QVariant(uint(7)) << QColor(Qt::black) << true;
        // A string is not the expected uint, so the white palette decides: light.
        QTest::newRow("wrong type: palette")
            << QVariant(QStringLiteral("dark")) << QColor(Qt::white) << false;
    }

    void portalDecides()
    {
        QFETCH(QVariant, scheme);
        QFETCH(QColor, paletteWindow);
        QFETCH(bool, dark);
        QGuiApplication::setPalette(paletteWithWindow(paletteWindow));
        m_portal.colorScheme = scheme;
        setPortalRunning(true);
        auto appearance = readAppearance();
        // Unregistered before the checks, so the next row finds the name free even if a check
        // below fails.
        setPortalRunning(false);
        QVERIFY(appearance);
        QCOMPARE(appearance->dark(), dark);
    }

    void followsSettingChanged()
    {
        QGuiApplication::setPalette(paletteWithWindow(Qt::white));
        m_portal.colorScheme = uint(2);
        setPortalRunning(true);
        auto appearance = readAppearance();
        QVERIFY(appearance);
        QVERIFY(!appearance->dark());
        // Created after the first read, so it counts only the changes caused by the signals below.
        QSignalSpy changed(appearance.get(), &SystemAppearance::darkChanged);

        emitSettingChanged(uint(1));
        QTRY_VERIFY(appearance->dark());
        // Exactly one darkChanged for the switch from light (2) to dark (1).
        QCOMPARE(changed.size(), 1);
        emitSettingChanged(uint(0)); // no preference: the light palette decides
        QTRY_VERIFY(!appearance->dark());
        setPortalRunning(false);
    }

    void withoutPortalThePaletteDecidesLive()
    {
        QGuiApplication::setPalette(paletteWithWindow(Qt::white));
        auto appearance = readAppearance();
        QVERIFY(appearance);
        // With nothing holding the name, the read finishes with no portal scheme.
        QVERIFY(!appearance->portalColorScheme());
        QVERIFY(!appearance->dark());
        QSignalSpy changed(appearance.get(), &SystemAppearance::darkChanged);
        // No portal is involved here: a near-black window colour alone must turn the appearance
        // dark, and QTRY_VERIFY waits for the palette change to be delivered.
        QGuiApplication::setPalette(paletteWithWindow(QColor(20, 20, 24)));
        QTRY_VERIFY(appearance->dark());
        QCOMPARE(changed.size(), 1);
        // Restores the light palette for any test that runs after this one.
        QGuiApplication::setPalette(paletteWithWindow(Qt::white));
    }
};

QTEST_MAIN(TestSystemAppearance)
#include "tst_systemappearance.moc"
