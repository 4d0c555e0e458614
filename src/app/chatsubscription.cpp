/*
 * Relays published chat messages to the application state while active. The constructor
 * subscribes, since m_active starts true; turning active off disconnects, and turning it on again
 * reconnects. setActive ignores unchanged values, so no second connection is ever made.
 */
#include "chatsubscription.h"

#include "appstate.h"

ChatSubscription::ChatSubscription(QObject *parent)
    : ChatSubscription(AppState::instance(), parent)
{}

ChatSubscription::ChatSubscription(AppState *state, QObject *parent)
    : QObject(parent)
    , m_state(state)
{
    subscribe();
}

void ChatSubscription::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (active)
        subscribe();
    else
        disconnect(m_connection);
    Q_EMIT activeChanged();
}

void ChatSubscription::subscribe()
{
    if (!m_state)
        return;
    AppState *state = m_state;
    // The subscription is the connection's context, so destroying it ends the relay. The lambda
    // uses the state pointer captured when the connection was made.
    m_connection = connect(state->chatMessagePublisher(), &ChatMessagePublisher::published, this,
                           [state](const ChatMessagePtr &message, const AgentPtr &agent) {
                               state->receiveChatMessage(message, agent, state->store());
                           });
}
