#pragma once

#include "jsoncoding.h"

#include <QString>

// The authentication frame sent right after the chat connection opens. Written only.
struct ChatBotReqAuth {
    QString accessToken;

    // {"msg_type": "auth", "access_token": ...}
    Json::Value toJson() const;
    // The compact UTF-8 text sent as one text frame.
    QString encoded() const;
};
