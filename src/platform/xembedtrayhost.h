#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

struct xcb_connection_t;

// Whether an XEmbed system tray runs on the program's X display: some client owns the selection
// _NET_SYSTEM_TRAY_S<screen>. A tray that starts announces itself with a MANAGER message on the
// root window; a tray that ends destroys the window owning the selection, which is watched for
// that. Events come through the application's own X connection, so nothing is polled. Never
// available where the program does not run on X11.
class XEmbedTrayHost : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)

public:
    explicit XEmbedTrayHost(QObject *parent = nullptr);

    bool isAvailable() const { return m_owner != 0; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    void availableChanged();

private:
    // Asks who owns the selection now and watches that window.
    void check();

    xcb_connection_t *m_connection = nullptr;
    quint32 m_selection = 0;
    quint32 m_manager = 0;
    quint32 m_owner = 0;
};
