/*
 * Resolves the service endpoints, links and identity strings for the environment in force. isPro
 * reads the "environment" preference once and caches it in a function-local static until
 * resetForTesting clears it. The service URL helpers go through serviceURL. It prefers the
 * override variable, with trailing slashes removed and a per-service path appended, so that
 * console and market stay distinct under one override host. Without the override, it uses the
 * production or development build constant. Socket URLs reuse the API base with a WebSocket
 * scheme, and every URL is parsed strictly.
 */
#include "environment.h"

#include "buildconfig.h"

#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

#include <optional>

namespace Environment
{

static std::optional<bool> &cachedIsPro()
{
    static std::optional<bool> value;
    return value;
}

bool isPro()
{
    auto &cached = cachedIsPro();
    if (!cached)
        cached = QSettings().value(QStringLiteral("environment")).toString() != QLatin1String("Dev");
    return *cached;
}

void resetForTesting()
{
    cachedIsPro().reset();
}

// A constant URL text; one that does not parse is a programming error.
static QUrl constantURL(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    // The assertion only fires in debug builds; a release build returns the invalid URL.
    Q_ASSERT_X(url.isValid(), "Environment", qPrintable(text));
    return url;
}

static QString serviceOverride()
{
    QString text = qEnvironmentVariable("VELMORAN_SERVICE_URL");
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

static QUrl serviceURL(const char *production, const char *development, const char *overridePath = "")
{
    const QString override = serviceOverride();
    if (!override.isEmpty())
        return constantURL(override + QLatin1String(overridePath));
    return constantURL(QString::fromUtf8(isPro() ? production : development));
}

QUrl ssoBaseURL()
{
    return serviceURL(VELMORAN_PRO_SSO_URL, VELMORAN_DEV_SSO_URL);
}

QUrl apiBaseURL()
{
    return serviceURL(VELMORAN_PRO_API_URL, VELMORAN_DEV_API_URL);
}

static QUrl socketURL(const QString &path)
{
    QUrl url = apiBaseURL();
    // Any scheme other than "http" becomes "wss", and setPath replaces whatever path the API base
    // had.
    url.setScheme(url.scheme() == QLatin1String("http") ? QStringLiteral("ws") : QStringLiteral("wss"));
    url.setPath(path);
    return url;
}

QUrl chatUserSocketURL()
{
    return socketURL(QStringLiteral("/chatbot/connect"));
}

QUrl chatAgentSocketURL()
{
    return socketURL(QStringLiteral("/chatbot/connect_agent"));
}

QUrl consoleBaseURL()
{
    return serviceURL(VELMORAN_PRO_CONSOLE_URL, VELMORAN_DEV_CONSOLE_URL, "/console");
}

QUrl marketBaseURL()
{
    return serviceURL(VELMORAN_PRO_MARKET_URL, VELMORAN_DEV_MARKET_URL, "/market");
}

QUrl packageBaseURL()
{
    return serviceURL(VELMORAN_PRO_PACKAGE_URL, VELMORAN_DEV_PACKAGE_URL);
}

QUrl llmProxyURL()
{
    // Text concatenation keeps any path of the API base, unlike socketURL, which replaces it.
    return constantURL(apiBaseURL().toString() + QStringLiteral("/wrapper/openrouter/api/v1"));
}

QString webHost()
{
    return QString::fromUtf8(isPro() ? VELMORAN_PRO_WEB_HOST : VELMORAN_DEV_WEB_HOST);
}

QUrl termsURL()
{
    return constantURL(QStringLiteral(VELMORAN_TERMS_URL));
}

QUrl socialURL()
{
    return constantURL(QStringLiteral(VELMORAN_SOCIAL_URL));
}

QUrl communityURL()
{
    return constantURL(QStringLiteral(VELMORAN_COMMUNITY_URL));
}

QUrl contactURL()
{
    return constantURL(QStringLiteral(VELMORAN_CONTACT_URL));
}

QString appDisplayName()
{
    return QStringLiteral(VELMORAN_APP_DISPLAY_NAME);
}

QString appVersion()
{
    return QStringLiteral(VELMORAN_APP_VERSION);
}

QString appBundleIdentifier()
{
    return QStringLiteral(VELMORAN_APP_IDENTIFIER);
}

QString userAgentFor(const QString &kernelVersion)
{
    const QStringList parts = kernelVersion.split(QLatin1Char('.'));
    const auto number = [&](int i) {
        // A missing part counts as 0, and digits are read up to the first non-digit; for example,
        // "6.1.0-13" gives 6 and 1, while "5" gives 5 and 0.
        if (i >= parts.size())
            return 0;
        QString digits;
        for (const QChar c : parts.at(i)) {
            if (!c.isDigit())
                break;
            digits += c;
        }
        return digits.toInt();
    };
    return QStringLiteral("%1/%2 (X11; Linux %3.%4)")
        .arg(appDisplayName(), appVersion())
        .arg(number(0))
        .arg(number(1));
}

QString userAgent()
{
    return userAgentFor(QSysInfo::kernelVersion());
}

QString dataDirectory()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The folder name differs by environment, so development and production data never share a
    // directory.
    return base + (isPro() ? QStringLiteral("/Velmoran") : QStringLiteral("/Velmoran-Dev"));
}

} // namespace Environment
