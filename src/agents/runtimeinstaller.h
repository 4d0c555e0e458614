#pragma once

#include "runtimemessage.h"
#include "storageruntime.h"

#include <QCoroTask>
#include <QObject>
#include <QVariant>

#include <optional>

class StoreContext;

// The installation of the local runtime (Python, its modules and the browser for agents): the
// packages that changed since the installed version are downloaded and unpacked one after
// another, with one progress over all of them. Reports through `message`, and `finished` at the
// end of each installation.
class RuntimeInstaller : public QObject
{
    Q_OBJECT
    // The installation's progress or failure; none while nothing is being installed.
    Q_PROPERTY(QVariant message READ messageValue NOTIFY messageChanged)

public:
    explicit RuntimeInstaller(StoreContext *store, QObject *parent = nullptr);

    std::optional<RuntimeMessage> message() const { return m_message; }
    void setMessage(std::optional<RuntimeMessage> message);
    // Whether an installation is under way (downloading or unpacking).
    bool isInstalling() const;
    // Starts an installation when the service's runtime version is newer than the installed
    // one, unless one is already running. Also the retry of a failed installation.
    Q_INVOKABLE void checkRuntime(const QString &runtimeVersion);
    // Downloads and unpacks the packages that changed, refreshes the agents' modules when the
    // module set changed, and records the installed versions once every step succeeded.
    QCoro::Task<> installRuntime(QString runtimeVersion, std::optional<StorageRuntime> installed);

Q_SIGNALS:
    void messageChanged();
    // An installation ended: installed, or failed (`message` then says so).
    void finished(bool installed);

private:
    QVariant messageValue() const;
    void fail(const QString &runtimeVersion);

    StoreContext *m_store;
    std::optional<RuntimeMessage> m_message;
};
