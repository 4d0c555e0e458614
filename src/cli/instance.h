#pragma once

#include "instancecommands.h"
#include "result.h"

#include <QObject>

#include <memory>

class AppState;
class StoreContext;
class UrlHandover;

// What every running instance is made of, with or without a window: the local store, the one
// AppState, the secret key being loaded, and the answers to the commands that arrive on the
// per-user socket the instance has claimed.
class Instance
{
public:
    ~Instance();
    // Opens the store (the text for the user when it cannot be opened) and the state, and
    // answers `handover`'s requests from now on. Instances without a window start loading the
    // secret key at once; a window's instance leaves that to `loadSecretKey()`.
    static Result<std::unique_ptr<Instance>, QString> open(UrlHandover &handover, InstanceKind kind);

    // Asks the keychain for the secret key (once); AppState restores the stored user when it
    // arrives.
    void loadSecretKey();

    AppState &state() const { return *m_state; }
    StoreContext &store() const { return *m_store; }
    InstanceCommands &commands() const { return *m_commands; }

private:
    Instance() = default;

    std::unique_ptr<StoreContext> m_store;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<InstanceCommands> m_commands;
    bool m_secretKeyAsked = false;
};
