/*
 * Builds the authentication frame.
 */
#include "chatbotreqauth.h"

#include "chatmessagetype.h"

Json::Value ChatBotReqAuth::toJson() const
{
    // The kind text comes from ChatMessageType::Auth, so it always matches the message-kind table.
    return {{"msg_type", Json::toStd(EnumTexts::rawValue(ChatMessageType::Auth))},
            {"access_token", Json::toStd(accessToken)}};
}

QString ChatBotReqAuth::encoded() const
{
    return QString::fromUtf8(Json::serialize(toJson()));
}
