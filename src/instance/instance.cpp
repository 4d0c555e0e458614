#include "instance.h"

#include "appstate.h"
#include "crashmarker.h"
#include "diagnostics.h"
#include "environment.h"
#include "instancecommands.h"
#include "instancesocket.h"
#include "localrequest.h"
#include "logsink.h"
#include "secretvault.h"
#include "signalbridge.h"
#include "storecontext.h"
#include "translations.h"

#include <QCoreApplication>

Q_LOGGING_CATEGORY(lcInstance, "velmoran.instance")

Instance::Instance(InstanceKind kind)
    : m_kind(kind)
{}

Instance::~Instance() = default;

Result<std::unique_ptr<Instance>, QString> Instance::open(InstanceSocket &socket, InstanceKind kind,
                                                          LogSink &logging)
{
    // Only the running instance keeps a log file and learns of its previous crash.
    logging.openFile(LogFile::defaultDirectory());
    const auto previousCrash =
        kind == InstanceKind::Command ? std::nullopt : CrashMarker::take(CrashMarker::defaultPath());
    CrashMarker::install(CrashMarker::defaultPath());

    // The local store is opened once, before the first screen, and kept until the program ends.
    auto store = StoreContext::open(StoreContext::defaultFilePath());
    if (!store)
        return store.error();
    std::unique_ptr<Instance> instance(new Instance(kind));
    instance->m_store = std::move(store).value();
    instance->m_state = std::make_unique<AppState>(Environment::isPro(), instance->m_store.get());
    AppState &state = *instance->m_state;
    instance->m_diagnostics = std::make_unique<Diagnostics>(state, &logging);
    // Notices that reach the log, a notification server or a window are in the user's language.
    instance->m_translations = std::make_unique<Translations>(&state, nullptr);
    if (previousCrash)
        state.desktop()->reportPreviousCrash(*previousCrash);
    if (const QString kept = instance->m_store->setAsideFilePath(); !kept.isEmpty())
        state.showError(qtTrId("Store_Set_Aside_Notice").arg(kept));

    instance->m_commands = std::make_unique<InstanceCommands>(&state, kind);
    QObject::connect(&socket, &InstanceSocket::requestReceived, instance->m_commands.get(),
                     &InstanceCommands::handle);

    Instance *opened = instance.get();
    QObject::connect(state.desktop(), &DesktopPresence::quitRequested, opened, [opened] { opened->quit(); });
    // Ended by a session or service manager: the same quit path as the tray's Quit. A command
    // has end signals of its own (the first Ctrl-C stops the agent it runs).
    if (kind != InstanceKind::Command) {
        instance->m_endSignals = std::make_unique<SignalBridge>();
        QObject::connect(instance->m_endSignals.get(), &SignalBridge::received, opened,
                         [opened](int signalNumber) {
                             qCInfo(lcInstance) << "Quitting on signal" << signalNumber;
                             opened->quit();
                         });
    }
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

void Instance::quit(int status)
{
    m_state->runs()->stopAllAgents();
    QCoreApplication::exit(status);
}
