#pragma once

#include "runtime.h"

#include <QString>
#include <QUrl>

#include <optional>

// One installed runtime version, keyed by the version code.
struct StorageRuntime {
    QString id;
    QString pythonVer;
    QUrl pythonURL;
    QString modulesVer;
    QUrl modulesURL;

    // The record of a runtime; none unless both download addresses are valid URLs.
    static std::optional<StorageRuntime> fromRuntime(const Runtime &runtime);

    bool operator==(const StorageRuntime &) const = default;
};
