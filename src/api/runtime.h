#pragma once

#include "jsoncoding.h"

#include <QString>

// A runtime version: the Python environment and the Python modules packages that agents run on.
// `code` is the runtime version text and becomes the installed runtime's id.
struct Runtime {
    QString code;
    QString pyEnvVersion;
    QString pyEnvUrl;
    QString pyModulesVersion;
    QString pyModulesUrl;

    static Runtime fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<QString>("code"), reader.required<QString>("pyEnvVersion"),
                reader.required<QString>("pyEnvUrl"), reader.required<QString>("pyModulesVersion"),
                reader.required<QString>("pyModulesUrl")};
    }
    bool operator==(const Runtime &) const = default;
};

// The "data" of the runtime version request.
struct RuntimeResp {
    Runtime runtimeVersion;
    static RuntimeResp fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<Runtime>("runtimeVersion")};
    }
};
