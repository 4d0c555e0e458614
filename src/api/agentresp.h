#pragma once

#include "agent.h"
#include "jsoncoding.h"

#include <QList>
#include <QString>

// The "data" payloads of the agent requests.

struct AgentsResp {
    QList<AgentPtr> agents;
    static AgentsResp fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<QList<AgentPtr>>("agents")};
    }
};

struct AgentResp {
    AgentPtr agent;
    static AgentResp fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<AgentPtr>("agent")};
    }
};

struct AgentRuntimeResp {
    Agent::Runtime runtime;
    static AgentRuntimeResp fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<Agent::Runtime>("runtime")};
    }
};

// A run announced to the service: the run token the agent process receives, its lifetime and
// the trace id that the finish request names.
struct AgentRunTraceResp {
    QString accessToken;
    qint64 ttl = 0;
    QString traceId;
    static AgentRunTraceResp fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<QString>("accessToken"), reader.required<qint64>("ttl"),
                reader.required<QString>("traceId")};
    }
};

// The link of a file that an agent produced at the service.
struct AgentMessageFileResp {
    QString url;
    static AgentMessageFileResp fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<QString>("url")};
    }
};
