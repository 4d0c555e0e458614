#pragma once

#include "anycodable.h"
#include "jsoncoding.h"

#include <QString>

// The content of a reply: which interactive message it answers, and the answer.
struct ChatBotReplyContent {
    QString replyMsgId;
    AnyCodable payload;

    // Both keys are required; the payload may be any JSON value.
    static ChatBotReplyContent fromJson(const Json::ObjectReader &reader);
    // {"reply_msg_id": ..., "payload": ...}, as a message holds it.
    AnyCodable toAnyCodable() const;
    Result<Json::Value, AnyEncodingError> toJson() const { return toAnyCodable().toJson(); }
};
