/*
 * Reads and writes a message's sender, keeping the service's three keys exactly.
 */
#include "chatbotrequser.h"

ChatBotReqUser ChatBotReqUser::fromJson(const Json::ObjectReader &reader)
{
    return {reader.required<qint64>("user_type"), reader.required<qint64>("id"),
            reader.required<QString>("name")};
}

Json::Value ChatBotReqUser::toJson() const
{
    return {{"user_type", userType}, {"id", id}, {"name", Json::toStd(name)}};
}
