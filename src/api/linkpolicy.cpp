#include "linkpolicy.h"

#include <QHostAddress>

namespace LinkPolicy
{

static bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isOpenable(const QUrl &url, bool developmentEnvironment)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && developmentEnvironment && isLoopbackHost(url.host());
}

} // namespace LinkPolicy
