#pragma once

#include "instancecommands.h"
#include "result.h"

#include <QLoggingCategory>
#include <QObject>

#include <memory>

class AppState;
class Diagnostics;
class InstanceSocket;
class LogSink;
class SignalBridge;
class StoreContext;
class Translations;

Q_DECLARE_LOGGING_CATEGORY(lcInstance)

// What every running instance is made of, with or without a window: the local store, the one
// AppState, the secret key being loaded, and the answers to the commands that arrive on the
// per-user socket the instance has claimed. Every start that becomes the instance (the window,
// --headless, and a command that found none running) opens it the same way, and it holds the one
// quit path of the program.
class Instance : public QObject
{
    Q_OBJECT

public:
    ~Instance() override;
    // Does what every kind of instance needs, once: starts this start's log file in `logging`,
    // takes the crash marker the previous start left (reported as DesktopPresence's crash notice;
    // a command leaves it for the next window or headless start) and installs the one for this
    // start, opens the store (the text for the user when it cannot be opened; the notice when a
    // damaged one was set aside) and the state, keeps the log's redaction informed of the token,
    // the agents' secret values and the e-mail address (Diagnostics), keeps the interface language
    // in force, and answers `socket`'s requests from now on. The window and headless instances
    // quit on SIGTERM, SIGINT and SIGHUP; every kind quits on the tray's Quit. Instances without a
    // window start loading the secret key at once; a window's instance leaves that to
    // `loadSecretKey()`.
    static Result<std::unique_ptr<Instance>, QString> open(InstanceSocket &socket, InstanceKind kind,
                                                           LogSink &logging);

    // Asks the keychain for the secret key (once); AppState restores the stored user when it
    // arrives.
    void loadSecretKey();

    // The quit path: stops every agent, then ends the event loop with `status`. The agents'
    // processes that have not ended when it returns are ended at the application's aboutToQuit
    // (AgentsManager's shutdown, within the grace period).
    void quit(int status = 0);

    InstanceKind kind() const { return m_kind; }
    AppState &state() const { return *m_state; }
    StoreContext &store() const { return *m_store; }
    InstanceCommands &commands() const { return *m_commands; }
    // The language in force; a window's engine is added with Translations::setEngine.
    Translations &translations() const { return *m_translations; }

private:
    explicit Instance(InstanceKind kind);

    InstanceKind m_kind;
    std::unique_ptr<StoreContext> m_store;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<Diagnostics> m_diagnostics;
    std::unique_ptr<Translations> m_translations;
    std::unique_ptr<InstanceCommands> m_commands;
    std::unique_ptr<SignalBridge> m_endSignals;
    bool m_secretKeyAsked = false;
};
