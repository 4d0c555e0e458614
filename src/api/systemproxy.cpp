/*
 * Resolves proxies from the system settings, which use() switches on once per process.
 */
#include "systemproxy.h"

#include <QNetworkProxyFactory>

namespace SystemProxy
{

void use()
{
    static const bool installed = [] {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return true;
    }();
    Q_UNUSED(installed);
}

QNetworkProxy forSocket(const QUrl &url)
{
    use();
    QUrl query = url;
    // The lookup uses web schemes: wss asks as https, and every other scheme, ws included, asks as
    // http; an empty answer gives NoProxy.
    query.setScheme(url.scheme() == QLatin1String("wss") ? QStringLiteral("https") : QStringLiteral("http"));
    return QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(query)).value(0, QNetworkProxy::NoProxy);
}

} // namespace SystemProxy
