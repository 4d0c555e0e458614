#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AppState;

// The conversation screen's subscription to the received chat messages: while it exists and is
// active, every message the chat connection publishes goes, with its agent, to the application
// state's receiveChatMessage with the application state's store. Messages published while no
// subscription is active reach nobody.
class ChatSubscription : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    // Subscribes to the application state of the program (AppState::instance()).
    explicit ChatSubscription(QObject *parent = nullptr);
    explicit ChatSubscription(AppState *state, QObject *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void activeChanged();

private:
    void subscribe();

    QPointer<AppState> m_state;
    QMetaObject::Connection m_connection;
    bool m_active = true;
};
