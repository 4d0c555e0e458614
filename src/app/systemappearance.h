#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

Q_DECLARE_LOGGING_CATEGORY(lcAppearance)

// Whether the desktop asks for a dark appearance. The desktop portal's colour scheme
// (org.freedesktop.appearance color-scheme over D-Bus, read once and then followed through its
// change signal) decides when it states a preference; otherwise, and where no portal answers,
// the lightness of the application palette's window colour decides.
class SystemAppearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    // The portal's values of color-scheme.
    enum class ColorScheme { NoPreference = 0, PreferDark = 1, PreferLight = 2 };

    static constexpr int portalTimeoutMs = 3000;

    // Starts the portal read on `bus` at once; the answer arrives later.
    explicit SystemAppearance(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                              QObject *parent = nullptr);

    // The one instance of the program, made on first use on the session bus; QML gets the same.
    static SystemAppearance *shared();
    static SystemAppearance *create(QQmlEngine *, QJSEngine *);

    bool dark() const;
    // The portal's answer, or none while it has not answered or where there is no portal.
    std::optional<ColorScheme> portalColorScheme() const { return m_portalScheme; }

Q_SIGNALS:
    void darkChanged();
    // The portal's first answer arrived, or the read failed or timed out.
    void portalReadFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void readPortal();
    void setPortalScheme(std::optional<ColorScheme> scheme);
    bool paletteIsDark() const;
    void updateDark();

    QDBusConnection m_bus;
    std::optional<ColorScheme> m_portalScheme;
    bool m_dark = false;
};
