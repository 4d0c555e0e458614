/*
 * Decides whether the program looks dark by combining the application palette with the desktop
 * portal's color-scheme setting. The constructor takes the palette's answer at once. On a
 * connected bus it then subscribes to SettingChanged and sends one asynchronous Read; both paths
 * end in setPortalScheme. Palette changes reach updateDark through the application-wide event
 * filter. A portal preference for dark or light overrides the palette; no preference leaves the
 * palette in charge. darkChanged fires only when the combined result flips.
 */
#include "systemappearance.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>

Q_LOGGING_CATEGORY(lcAppearance, "velmoran.appearance")

static const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
static const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
static const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
static const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
static const QString colorSchemeKey = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants (Read of older portals nests it twice).
static std::optional<SystemAppearance::ColorScheme> colorSchemeOf(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // A value that still arrives marshalled as a QDBusArgument is read into one more QDBusVariant
    // before the number is taken.
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        QDBusVariant inner;
        value.value<QDBusArgument>() >> inner;
        value = inner.variant();
    }
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    // Only 0, 1 and 2 map to a ColorScheme; a non-numeric value or a 3 gives nullopt, and the
    // palette then decides.
    if (!ok || scheme > 2)
        return std::nullopt;
    return SystemAppearance::ColorScheme(scheme);
}

SystemAppearance::SystemAppearance(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    // Palette changes are noticed only through this filter on qApp; without an application object
    // none are seen.
    if (qApp)
        qApp->installEventFilter(this);
    m_dark = paletteIsDark();
    if (!m_bus.isConnected()) {
        qCInfo(lcAppearance) << "No session bus; the palette decides the appearance";
        return;
    }
    // The subscription comes before Read is sent, so a change made during the Read is not lost.
    // The string-based SLOT requires portalSettingChanged to be declared a slot.
    m_bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    readPortal();
}

SystemAppearance *SystemAppearance::shared()
{
    // Created on the first call, parented to qApp, and reused by every later call, including
    // QML's.
    static SystemAppearance *instance = new SystemAppearance(QDBusConnection::sessionBus(), qApp);
    return instance;
}

SystemAppearance *SystemAppearance::create(QQmlEngine *, QJSEngine *)
{
    SystemAppearance *instance = shared();
    // CppOwnership stops the QML engine from deleting the shared instance it did not create.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void SystemAppearance::readPortal()
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    message << appearanceGroup << colorSchemeKey;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, portalTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isError()) {
            qCInfo(lcAppearance).noquote()
                << "No colour scheme from the desktop portal:" << reply.error().name();
        } else if (!m_portalScheme) {
            // A change signal that arrived first is newer than this answer.
            setPortalScheme(colorSchemeOf(QVariant::fromValue(reply.value())));
        }
        // Emitted after both success and error, so anything waiting learns that the read is over
        // either way.
        Q_EMIT portalReadFinished();
    });
}

void SystemAppearance::portalSettingChanged(const QString &group, const QString &key,
                                            const QDBusVariant &value)
{
    if (group == appearanceGroup && key == colorSchemeKey)
        setPortalScheme(colorSchemeOf(QVariant::fromValue(value)));
}

void SystemAppearance::setPortalScheme(std::optional<ColorScheme> scheme)
{
    m_portalScheme = scheme;
    updateDark();
}

bool SystemAppearance::paletteIsDark() const
{
    // A window colour with lightness below 0.5 counts as dark; a near-black background at 0.1 is
    // dark.
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
}

bool SystemAppearance::dark() const
{
    return m_dark;
}

void SystemAppearance::updateDark()
{
    bool dark = paletteIsDark();
    if (m_portalScheme == ColorScheme::PreferDark)
        dark = true;
    else if (m_portalScheme == ColorScheme::PreferLight)
        dark = false;
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
}

bool SystemAppearance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        updateDark();
    return QObject::eventFilter(watched, event);
}
