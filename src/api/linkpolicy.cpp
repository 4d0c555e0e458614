/*
 * Applies the header's link table: isOpenable decides by scheme, host and source, and open is the
 * one path here to QDesktopServices and logs every refusal.
 */
#include "linkpolicy.h"

#include <QDesktopServices>
#include <QHostAddress>
#include <QLoggingCategory>

namespace LinkPolicy
{

namespace
{

Q_LOGGING_CATEGORY(lcLinks, "velmoran.links")

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

bool isOpenable(const QUrl &url, Source source, bool developmentEnvironment)
{
    if (!url.isValid())
        return false;
    const bool shownLink = source == Source::Markdown;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("http"))
        return !url.host().isEmpty() && (shownLink || (developmentEnvironment && isLoopbackHost(url.host())));
    // A mail link's recipient is its URL path, so "mailto:" alone is refused.
    if (scheme == QLatin1String("mailto"))
        return shownLink && !url.path().isEmpty();
    return false;
}

bool open(const QUrl &url, Source source, bool developmentEnvironment)
{
    if (!isOpenable(url, source, developmentEnvironment)) {
        qCWarning(lcLinks).noquote() << "Refused to open a link with scheme" << url.scheme();
        return false;
    }
    // Query, fragment and user info are removed from the logged address, so whatever they carry
    // stays out of the log.
    qCDebug(lcLinks) << "Opening"
                     << url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    return QDesktopServices::openUrl(url);
}

} // namespace LinkPolicy
