#pragma once

#include <QString>
#include <QUrl>

// Service endpoints, links and the application identity of the environment in force. The
// production environment is in force unless the preference "environment" holds exactly "Dev";
// the choice is read once and kept for the life of the process. The environment variable
// VELMORAN_SERVICE_URL replaces every service base URL of both environments (local runs, tests).
namespace Environment
{

bool isPro();
// Tests only: forget the cached choice so that the next call reads the preference again.
void resetForTesting();

QUrl ssoBaseURL();
QUrl apiBaseURL();
QUrl chatUserSocketURL();
QUrl chatAgentSocketURL();
QUrl consoleBaseURL();
QUrl marketBaseURL();
QUrl packageBaseURL();
QUrl llmProxyURL();
// Host of the web address that the sign-in page redirects to (as velmoran://<host>?...).
QString webHost();

QUrl termsURL();
QUrl socialURL();
QUrl communityURL();
QUrl contactURL();

QString appDisplayName();
QString appVersion();
QString appBundleIdentifier();
// "Velmoran/1.0.0 (X11; Linux 6.1)": kernel major and minor only.
QString userAgent();
QString userAgentFor(const QString &kernelVersion);

// The per-user application data directory: "Velmoran", or "Velmoran-Dev" in development.
QString dataDirectory();

} // namespace Environment
