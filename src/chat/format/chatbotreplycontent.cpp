/*
 * Converts a reply's content between JSON and the any-value that a message holds as its content.
 */
#include "chatbotreplycontent.h"

#include "chatjson.h"

ChatBotReplyContent ChatBotReplyContent::fromJson(const Json::ObjectReader &reader)
{
    return {reader.required<QString>("reply_msg_id"), ChatJson::requiredAny(reader, "payload")};
}

AnyCodable ChatBotReplyContent::toAnyCodable() const
{
    // The keys are the same ones fromJson requires, so a written reply can be read back.
    return AnyCodable(AnyCodable::Members{{QStringLiteral("reply_msg_id"), AnyCodable(replyMsgId)},
                                          {QStringLiteral("payload"), payload}});
}
