/*
 * Queries an X server over XCB for the viewable windows a given process owns, and acts on them.
 * mappedWindows walks the tree from the first screen's root, matching windows by _NET_WM_PID and
 * looking one level inside unclaimed windows that may be window-manager frames. titles, find and
 * frame each call it again, and close goes through find, so every result reflects the server at
 * call time. Every reply is freed through owned.
 */
#include "x_desktop.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace vantorelle {

namespace {

// Ties an XCB reply to std::free on scope exit; a null reply gives an empty pointer, which callers
// test before use.
template<typename Reply> std::unique_ptr<Reply, decltype(&std::free)> owned(Reply *reply)
{
    return {reply, &std::free};
}

QString propertyText(xcb_get_property_reply_t *reply)
{
    // A missing reply and an empty value both give an empty string, which callers treat as no
    // title.
    if (!reply || xcb_get_property_value_length(reply) <= 0)
        return QString();
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
        xcb_get_property_value_length(reply));
}

} // namespace

XDesktop::XDesktop()
    : connection_(xcb_connect(nullptr, nullptr))
{
}

// The old connection is dropped before the one named by display is opened; connected() then
// reports whether that worked.
void XDesktop::connectTo(const QByteArray &display)
{
    xcb_disconnect(connection_);
    connection_ = xcb_connect(display.constData(), nullptr);
}

XDesktop::~XDesktop()
{
    xcb_disconnect(connection_);
}

bool XDesktop::connected() const
{
    return !xcb_connection_has_error(connection_);
}

std::uint32_t XDesktop::atom(const char *name) const
{
    auto reply = owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, uint16_t(strlen(name)), name), nullptr));
    // Falls back to XCB_ATOM_NONE when the server sends no reply.
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QList<XDesktop::Window> XDesktop::mappedWindows(qint64 pid) const
{
    QList<Window> windows;
    if (connected()) {
        // Only the first screen's root is searched.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // Passing XCB_WINDOW_NONE as frame permits the single level of descent into unclaimed
        // children.
        addMappedWindows(root, XCB_WINDOW_NONE, pid, windows);
    }
    return windows;
}

void XDesktop::addMappedWindows(
    std::uint32_t parent, std::uint32_t frame, qint64 pid, QList<Window> &windows) const
{
    const xcb_atom_t netWmName = atom("_NET_WM_NAME");
    const xcb_atom_t netWmPid = atom("_NET_WM_PID");
    auto tree
        = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
    if (!tree)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    // Each child costs several round trips, each waited on in turn before the next request.
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t w = children[i];
        auto attributes = owned(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, w), nullptr));
        // Unviewable children are skipped together with everything beneath them.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        auto owner = owned(xcb_get_property_reply(connection_,
            xcb_get_property(connection_, 0, w, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        // A usable pid is one 32-bit CARDINAL, so exactly 4 bytes. Descent happens only while
        // frame is none, so the search goes at most two levels below the root, and w becomes the
        // frame for its children.
        if (!owner || xcb_get_property_value_length(owner.get()) != 4) {
            // No process claims it: perhaps a window manager's frame, holding one.
            if (frame == XCB_WINDOW_NONE)
                addMappedWindows(w, w, pid, windows);
            continue;
        }
        if (*static_cast<const std::uint32_t *>(xcb_get_property_value(owner.get())) != pid)
            continue;
        auto name = owned(xcb_get_property_reply(connection_,
            xcb_get_property(connection_, 0, w, netWmName, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr));
        QString title = propertyText(name.get());
        // Falls back to the classic WM_NAME when _NET_WM_NAME is absent or empty. The length 1024
        // counts 32-bit units, so up to 4096 bytes are read.
        if (title.isEmpty()) {
            auto classic = owned(xcb_get_property_reply(connection_,
                xcb_get_property(
                    connection_, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                nullptr));
            title = propertyText(classic.get());
        }
        // A top-level client is its own frame. A client inside a frame records that frame, so
        // frame() measures the decorated outer window.
        windows.append({w, frame == XCB_WINDOW_NONE ? w : frame, title});
    }
}

QStringList XDesktop::titles(qint64 pid) const
{
    QStringList all;
    for (const Window &w : mappedWindows(pid))
        all << w.title;
    return all;
}

std::uint32_t XDesktop::find(qint64 pid, const QString &title) const
{
    for (const Window &w : mappedWindows(pid)) {
        if (w.title == title)
            return w.id;
    }
    // 0 means no match. When several windows share a title, the first in tree order wins.
    return 0;
}

QRect XDesktop::frame(qint64 pid, const QString &title) const
{
    for (const Window &w : mappedWindows(pid)) {
        if (w.title != title)
            continue;
        auto geometry = owned(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, w.frame), nullptr));
        if (!geometry)
            return QRect();
        const int border = geometry->border_width;
        // The border counts on both sides, so a 640x480 window with border 1 gives 642x482.
        return QRect(
            geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
    }
    return QRect();
}

bool XDesktop::hasWindowManager() const
{
    if (!connected())
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    auto check = owned(xcb_get_property_reply(connection_,
        xcb_get_property(
            connection_, 0, root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    // Only checks that the root holds one window id in this property.
    return check && xcb_get_property_value_length(check.get()) == 4;
}

bool XDesktop::close(qint64 pid, const QString &title) const
{
    const std::uint32_t window = find(pid, title);
    if (!window)
        return false;
    // Asks the client to close itself through WM_DELETE_WINDOW instead of destroying the window.
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(
        connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    // Flushes so the request leaves before returning; true means only that it was sent.
    xcb_flush(connection_);
    return true;
}

} // namespace vantorelle
