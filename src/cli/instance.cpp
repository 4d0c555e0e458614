#include "instance.h"

#include "appstate.h"
#include "environment.h"
#include "instancecommands.h"
#include "localrequest.h"
#include "secretvault.h"
#include "storecontext.h"
#include "urlhandover.h"

Instance::~Instance() = default;

Result<std::unique_ptr<Instance>, QString> Instance::open(UrlHandover &handover, InstanceKind kind)
{
    auto store = StoreContext::open(StoreContext::defaultFilePath());
    if (!store)
        return store.error();
    std::unique_ptr<Instance> instance(new Instance);
    instance->m_store = std::move(store).value();
    instance->m_state = std::make_unique<AppState>(Environment::isPro(), instance->m_store.get());
    instance->m_commands = std::make_unique<InstanceCommands>(instance->m_state.get(), kind);
    QObject::connect(&handover, &UrlHandover::requestReceived, instance->m_commands.get(),
                     &InstanceCommands::handle);
    if (kind != InstanceKind::Window)
        instance->loadSecretKey();
    return instance;
}

// The stored user's token is sealed with a key from the keychain, which can take long to answer
// (or wait for an unlock prompt): AppState follows the vault's readiness and restores the user
// when the key arrives.
void Instance::loadSecretKey()
{
    if (m_secretKeyAsked)
        return;
    m_secretKeyAsked = true;
    AppState *state = m_state.get();
    SecretVault::shared().load().then([state](bool loaded) {
        if (loaded)
            return;
        qCCritical(lcVault) << "No secret key available yet; secrets are not stored until it is";
        state->restoreStoredUser();
    });
}
