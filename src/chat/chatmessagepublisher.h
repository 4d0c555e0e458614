#pragma once

#include "agent.h"
#include "chatmessage.h"

#include <QObject>

// The broadcast channel of received chat messages, each paired with the agent whose connection
// delivered it. Subscribers connect to `published` while they want messages; nothing is kept
// for late subscribers, and the channel never completes or fails. Messages that arrive together
// are published as one slice, between `sliceStarted` and `sliceFinished`, without a return to
// the event loop in between. Main thread only.
class ChatMessagePublisher : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void send(const ChatMessagePtr &message, const AgentPtr &agent) { Q_EMIT published(message, agent); }
    void startSlice() { Q_EMIT sliceStarted(); }
    void finishSlice() { Q_EMIT sliceFinished(); }

Q_SIGNALS:
    void published(const ChatMessagePtr &message, const AgentPtr &agent);
    void sliceStarted();
    void sliceFinished();
};
