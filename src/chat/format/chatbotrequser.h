#pragma once

#include "jsoncoding.h"

#include <QString>

// The sender recorded in a chat message. The client writes user type 1 in its replies; values
// the service sends are kept but not interpreted.
struct ChatBotReqUser {
    qint64 userType = 0;
    qint64 id = 0;
    QString name;

    // All three keys are required.
    static ChatBotReqUser fromJson(const Json::ObjectReader &reader);
    Json::Value toJson() const;

    bool operator==(const ChatBotReqUser &) const = default;
};
