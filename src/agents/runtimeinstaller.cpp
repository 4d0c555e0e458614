/*
 * Runs runtime installations, one at a time. checkRuntime compares the service's version with the
 * stored record and, when it is newer, sets a Downloading message and starts installRuntime. That
 * coroutine fetches the version's description, plans the changed packages and fetches them in
 * turn, with one overall progress in the message. Any failing step ends with a Failed message and
 * finished(false). Success clears the message, saves the record and emits finished(true).
 */
#include "runtimeinstaller.h"

#include "agentsmanager.h"
#include "apimanager.h"
#include "environment.h"
#include "helpers.h"
#include "runtimepackage.h"
#include "storagemanager.h"

#include <QPointer>

namespace
{

RuntimeMessage runtimeProgress(double progress, RuntimeMessage::State state, const QString &version)
{
    return {progress, state, version};
}

QUrl chromiumURL()
{
    QUrl url = Environment::packageBaseURL();
    QString path = url.path();
    // Trailing slashes are dropped first, so a base path of "/base/" gives
    // "/base/packages/linux/chromium.zip" with no doubled slash.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/packages/linux/chromium.zip"));
    return url;
}

} // namespace

RuntimeInstaller::RuntimeInstaller(StoreContext *store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{}

void RuntimeInstaller::setMessage(std::optional<RuntimeMessage> message)
{
    m_message = std::move(message);
    Q_EMIT messageChanged();
}

QVariant RuntimeInstaller::messageValue() const
{
    return m_message ? QVariant::fromValue(*m_message) : QVariant();
}

bool RuntimeInstaller::isInstalling() const
{
    return m_message && (m_message->state == RuntimeMessage::State::Downloading ||
                         m_message->state == RuntimeMessage::State::Unzip);
}

void RuntimeInstaller::checkRuntime(const QString &runtimeVersion)
{
    // One installation at a time: a running one holds a message other than `failed`.
    if (m_message && m_message->state != RuntimeMessage::State::Failed)
        return;
    // With nothing installed, the comparison is against "0.0.0", so any newer service version
    // starts an installation in which every package counts as changed.
    const std::optional<StorageRuntime> installed = StorageManager::latestRuntime(m_store);
    const QString installedVersion = installed ? installed->id : QStringLiteral("0.0.0");
    if (!isNewerVersion(runtimeVersion, installedVersion)) {
        const QString record = installed
                                   ? QStringLiteral("%1 (python %2, modules %3)")
                                         .arg(installed->id, installed->pythonVer, installed->modulesVer)
                                   : QStringLiteral("none installed");
        qCInfo(lcAgents).noquote() << "Latest Runtime" << record;
        return;
    }
    // Set before the task starts, so that no second check starts another installation.
    setMessage(runtimeProgress(0, RuntimeMessage::State::Downloading, runtimeVersion));
    installRuntime(runtimeVersion, installed);
}

void RuntimeInstaller::fail(const QString &runtimeVersion)
{
    setMessage(runtimeProgress(0, RuntimeMessage::State::Failed, runtimeVersion));
    Q_EMIT finished(false);
}

QCoro::Task<> RuntimeInstaller::installRuntime(QString runtimeVersion,
                                               std::optional<StorageRuntime> installed)
{
    // The installer may be destroyed while the coroutine is suspended, so the guard is checked
    // after each co_await before any member is touched.
    QPointer<RuntimeInstaller> self(this);
    auto described = co_await APIManager::shared().requestRuntimeVersion(runtimeVersion);
    if (!self)
        co_return;
    if (!described) {
        fail(runtimeVersion);
        co_return;
    }
    const Runtime runtime = described.value();
    // With no installed record both flags are true; otherwise only a part whose version text
    // differs from the record is planned.
    const bool modulesChanged = !installed || installed->modulesVer != runtime.pyModulesVersion;
    const bool pythonChanged = !installed || installed->pythonVer != runtime.pyEnvVersion;
    const QList<RuntimePackage> packages =
        RuntimePackage::plan(runtime, modulesChanged, pythonChanged, chromiumURL());

    // With no packages planned, the sum stays 0, but the loop below never runs, so nothing is
    // divided by it.
    double totalWeight = 0;
    for (const RuntimePackage &package : packages)
        totalWeight += package.weight;
    // Each callback captures the guard by value, so a progress report that arrives after the
    // installer is gone is dropped.
    const auto reporter = [self,
                           runtimeVersion](RuntimeMessage::State state) -> AgentsManager::PackageProgress {
        return [self, runtimeVersion, state](double progress) {
            if (self)
                self->setMessage(runtimeProgress(progress, state, runtimeVersion));
        };
    };
    // Named, not temporaries inside the awaited call: the compiler mishandles those in coroutines.
    const AgentsManager::PackageProgress onDownload = reporter(RuntimeMessage::State::Downloading);
    const AgentsManager::PackageProgress onUnzip = reporter(RuntimeMessage::State::Unzip);
    AgentsManager &manager = AgentsManager::shared();
    double weightBefore = 0;
    for (const RuntimePackage &package : packages) {
        // Example: modules 0.1, python 0.6 and chromium 0.3 make a total of 1.0, and chromium gets
        // offset 0.7 and scale 0.3, the last slice of the overall fraction.
        const double offset = weightBefore / totalWeight;
        const double scale = package.weight / totalWeight;
        auto done = co_await manager.downloadPackage(package.name, package.url, package.unzip, offset, scale,
                                                     onDownload, onUnzip);
        if (!self)
            co_return;
        if (!done) {
            qCWarning(lcAgents).noquote()
                << "Runtime package" << package.name << "failed:" << describe(done.error());
            fail(runtimeVersion);
            co_return;
        }
        weightBefore += package.weight;
    }
    // Modules are refreshed only after every package arrived, and only when the module version
    // changed.
    if (modulesChanged) {
        auto refreshed = co_await manager.refreshModules();
        if (!self)
            co_return;
        if (!refreshed) {
            qCWarning(lcAgents).noquote() << "Module refresh failed:" << describe(refreshed.error());
            fail(runtimeVersion);
            co_return;
        }
    }
    // The record needs both URLs; a runtime whose URLs do not parse is not recorded as installed.
    if (!StorageRuntime::fromRuntime(runtime)) {
        fail(runtimeVersion);
        co_return;
    }
    // The message is cleared before the record is saved and finished is emitted, so a handler of
    // finished already sees no installation under way.
    setMessage(std::nullopt);
    StorageManager::saveRuntime(runtime, m_store);
    Q_EMIT finished(true);
}
