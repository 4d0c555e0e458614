/*
 * Combines the StatusNotifierItem and XEmbed detectors into one availability that is true while
 * either reports a tray, and emits availableChanged only when the combined value flips.
 */
#include "trayhost.h"

#include "statusnotifierhost.h"
#include "xembedtrayhost.h"

TrayHost::TrayHost(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_statusNotifier(new StatusNotifierHost(std::move(bus), this))
    , m_xembed(new XEmbedTrayHost(this))
{
    connect(m_statusNotifier, &StatusNotifierHost::availableChanged, this, &TrayHost::update);
    connect(m_xembed, &XEmbedTrayHost::availableChanged, this, &TrayHost::update);
    update();
}

void TrayHost::update()
{
    const bool available = m_statusNotifier->isAvailable() || m_xembed->isAvailable();
    if (available == m_available)
        return;
    m_available = available;
    Q_EMIT availableChanged();
}
