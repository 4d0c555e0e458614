#include "xembedtrayhost.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace
{

struct FreeDeleter {
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t internAtom(xcb_connection_t *connection, const QByteArray &name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, quint16(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The screen the connection opened by default, as the display name in DISPLAY says.
int defaultScreen()
{
    int screen = 0;
    char *host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    return screen;
}

} // namespace

XEmbedTrayHost::XEmbedTrayHost(QObject *parent)
    : QObject(parent)
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    m_connection = x11->connection();
    m_selection = internAtom(m_connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(defaultScreen()));
    m_manager = internAtom(m_connection, "MANAGER");
    if (m_selection == XCB_ATOM_NONE || m_manager == XCB_ATOM_NONE) {
        m_connection = nullptr;
        return;
    }
    // The application's X connection already listens to the root window's structure events,
    // where a starting tray sends its MANAGER message.
    QCoreApplication::instance()->installNativeEventFilter(this);
    check();
}

void XEmbedTrayHost::check()
{
    xcb_window_t owner = XCB_WINDOW_NONE;
    // An owner that ends between the two requests leaves the selection free or to a successor:
    // ask again, a few times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const XcbReply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr));
        owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
        if (owner == XCB_WINDOW_NONE)
            break;
        // Its destruction (the tray's end) is reported to this connection from now on.
        const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        const XcbReply<xcb_generic_error_t> error(
            xcb_request_check(m_connection, xcb_change_window_attributes_checked(m_connection, owner,
                                                                                 XCB_CW_EVENT_MASK, &mask)));
        if (!error)
            break;
        owner = XCB_WINDOW_NONE;
    }
    if (owner == m_owner)
        return;
    const bool wasAvailable = isAvailable();
    m_owner = owner;
    if (isAvailable() != wasAvailable)
        Q_EMIT availableChanged();
}

bool XEmbedTrayHost::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    bool changed = false;
    switch (event->response_type & ~0x80) {
    case XCB_CLIENT_MESSAGE: {
        const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
        changed = client->type == m_manager && client->format == 32 && client->data.data32[1] == m_selection;
        break;
    }
    case XCB_DESTROY_NOTIFY:
        changed =
            m_owner != 0 && reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window == m_owner;
        break;
    default:
        break;
    }
    // Asked once the application has handled the event too (its own tray code follows the same
    // messages), never from inside the event filter.
    if (changed)
        QMetaObject::invokeMethod(this, &XEmbedTrayHost::check, Qt::QueuedConnection);
    return false;
}
