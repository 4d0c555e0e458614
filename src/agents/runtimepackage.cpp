/*
 * Turns a described runtime into the ordered list of downloads, parsing the service's URL texts
 * strictly.
 */
#include "runtimepackage.h"

QUrl RuntimePackage::parsedURL(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    // An empty text also gives an invalid URL, so plan leaves that package out.
    return text.isEmpty() || !url.isValid() ? QUrl() : url;
}

QList<RuntimePackage> RuntimePackage::plan(const Runtime &runtime, bool modulesChanged, bool pythonChanged,
                                           const QUrl &chromiumURL)
{
    QList<RuntimePackage> packages;
    if (modulesChanged) {
        if (const QUrl url = parsedURL(runtime.pyModulesUrl); url.isValid())
            packages.append({QStringLiteral("modules"), url, false, 0.1});
    }
    if (pythonChanged) {
        if (const QUrl url = parsedURL(runtime.pyEnvUrl); url.isValid()) {
            // The weights 0.1, 0.6 and 0.3 add up to 1.0 only when all three are planned; the
            // installer divides by their sum, whatever it is.
            packages.append({QStringLiteral("python"), url, true, 0.6});
            packages.append({QStringLiteral("chromium"), chromiumURL, true, 0.3});
        }
    }
    return packages;
}
