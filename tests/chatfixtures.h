#pragma once

// Agents, the signed-in user and messages as the chat tests build them.

#include "agent.h"
#include "chatmessage.h"
#include "user.h"

#include <QStringList>

#include <optional>

namespace ChatFixtures
{

// The user the stand-in service knows by the token "dev-token-ada".
inline User signedInUser()
{
    User user;
    user.id = 7;
    user.accessToken = QStringLiteral("dev-token-ada");
    return user;
}

// An agent of that user, ready to run, on the channel "channel-<id>" unless another is given.
inline AgentPtr makeAgent(qint64 id, const QStringList &artifacts = {},
                          const std::optional<QString> &channelId = std::nullopt)
{
    Agent::Fields fields;
    fields.id = id;
    fields.name = QStringLiteral("Agent %1").arg(id);
    fields.status = Agent::Status::Ready;
    fields.chatbotChannelId = channelId.value_or(QStringLiteral("channel-%1").arg(id));
    AgentPtr agent = Agent::create(fields);
    Agent::Runtime runtime;
    runtime.artifacts = artifacts;
    agent->setRuntime(runtime);
    return agent;
}

inline ChatMessagePtr makeMessage(const QString &id, ChatMessageType type, qint64 timestamp,
                                  const nlohmann::json &content = {{"text", "hi"}})
{
    return ChatMessagePtr::create(id, type, AnyCodable::read(content), std::nullopt, timestamp);
}

} // namespace ChatFixtures
