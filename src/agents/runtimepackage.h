#pragma once

#include "runtime.h"

#include <QList>
#include <QString>
#include <QUrl>

// One package of a runtime installation: what to download, whether to unpack it, and its share
// of the progress bar.
struct RuntimePackage {
    QString name;
    QUrl url;
    bool unzip = false;
    double weight = 0;

    // The packages an installation of `runtime` downloads, in order: "modules" (kept packed)
    // when the module set changed, "python" and "chromium" (both unpacked) when the Python
    // environment changed. A package whose URL does not parse is left out (with "python" goes
    // "chromium").
    static QList<RuntimePackage> plan(const Runtime &runtime, bool modulesChanged, bool pythonChanged,
                                      const QUrl &chromiumURL);

    // A service URL text as a URL, or an invalid URL when the text does not parse.
    static QUrl parsedURL(const QString &text);

    bool operator==(const RuntimePackage &) const = default;
};
