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

// What sets an agent apart from the standard one of makeAgent(id); a member left as it is keeps
// the standard value.
struct AgentTraits {
    std::optional<QString> name; // "Agent <id>"
    QString goal;
    Agent::Status status = Agent::Status::Ready;
    std::optional<QString> channelId; // "channel-<id>"; an empty text for none
    qint64 latestBuiltAt = 0;
    Agent::Runtime runtime;
    Schedule schedule = Schedule::None;
    qint64 scheduledAt = 0;
};

// An agent of the signed-in user, ready to run, named "Agent <id>", on the channel
// "channel-<id>", unless `traits` says otherwise.
inline AgentPtr makeAgent(qint64 id, const AgentTraits &traits)
{
    Agent::Fields fields;
    fields.id = id;
    fields.name = traits.name.value_or(QStringLiteral("Agent %1").arg(id));
    fields.goal = traits.goal;
    fields.status = traits.status;
    fields.chatbotChannelId = traits.channelId.value_or(QStringLiteral("channel-%1").arg(id));
    fields.latestBuiltAt = traits.latestBuiltAt;
    AgentPtr agent = Agent::create(fields);
    agent->setRuntime(traits.runtime);
    agent->setSchedule(traits.schedule);
    agent->setScheduledAt(traits.scheduledAt);
    return agent;
}

// The standard agent with these artifacts, on the channel "channel-<id>" unless another is given.
inline AgentPtr makeAgent(qint64 id, const QStringList &artifacts = {},
                          const std::optional<QString> &channelId = std::nullopt)
{
    AgentTraits traits;
    traits.channelId = channelId;
    traits.runtime.artifacts = artifacts;
    return makeAgent(id, traits);
}

inline ChatMessagePtr makeMessage(const QString &id, ChatMessageType type, qint64 timestamp,
                                  const nlohmann::json &content = {{"text", "hi"}})
{
    return ChatMessagePtr::create(id, type, AnyCodable::read(content), std::nullopt, timestamp);
}

} // namespace ChatFixtures
