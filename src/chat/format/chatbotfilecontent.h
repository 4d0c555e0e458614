#pragma once

#include "jsoncoding.h"

#include <QString>

#include <optional>

// The content of a file message. Every member is optional when reading. A local file lies in
// the agent's working directory; any other is on the service, addressed by `url`.
struct ChatBotFileContent {
    QString text;
    qint64 size = 0;
    std::optional<QString> url;
    std::optional<QString> filename;
    bool isLocal = false;

    static ChatBotFileContent fromJson(const Json::ObjectReader &reader);
    // Text, size and "isLocal" (written exactly so) always; url and filename only when set.
    Json::Value toJson() const;

    bool operator==(const ChatBotFileContent &) const = default;
};
