/*
 * Asks the X server for the windows below the first root and describes each as a TopLevelWindow.
 * The atoms are looked up once per listing and handed down to Describe, while each window costs
 * several round trips of its own. A window can vanish between two of them, so a failed reply
 * leaves its field at the default instead of ending the listing.
 */
#include "XcbWindows.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb hands out replies allocated with malloc.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> Owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // The 1 is only_if_exists: a name nobody has interned gives XCB_ATOM_NONE instead of a new
    // atom, and Property then reads as empty.
    auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property's bytes when it has the type.
QByteArray Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                    xcb_atom_t type) {
    if (property == XCB_ATOM_NONE)
        return {};
    // The length counts 32-bit units, so at most 4096 * 4 = 16384 bytes come back and a longer
    // value is cut.
    auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr));
    // An absent property answers with type None, one of another type with its real type and no
    // value.
    if (!reply || reply->type != type)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get())); // in bytes
}

struct Atoms {
    xcb_atom_t pid, name, utf8;
};

TopLevelWindow Describe(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                        const Atoms& atoms) {
    TopLevelWindow described;
    described.id = window;
    auto attributes = Owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    described.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    auto geometry =
        Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    // A window's own x and y are relative to its parent and name the outer corner of its border.
    // Translating its point 0,0 to the root gives where the content starts, which fits the width
    // and height, as these leave the border out.
    auto origin = Owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (geometry && origin)
        described.geometry = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    const QByteArray pid = Property(connection, window, atoms.pid, XCB_ATOM_CARDINAL);
    quint32 pidValue = 0;
    // The size check keeps the copy within bounds. The four bytes arrive in this machine's byte
    // order, so they need no swapping.
    if (pid.size() == sizeof pidValue) {
        std::memcpy(&pidValue, pid.constData(), sizeof pidValue);
        described.pid = pidValue;
    }
    // STRING is Latin-1 by convention; a WM_NAME of another type leaves the title empty.
    const QByteArray title = Property(connection, window, atoms.name, atoms.utf8);
    described.title =
        !title.isEmpty()
            ? QString::fromUtf8(title)
            : QString::fromLatin1(Property(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
    return described;
}

} // namespace

std::vector<TopLevelWindow> ListTopLevelWindows(xcb_connection_t* connection) {
    std::vector<TopLevelWindow> windows;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return windows;
    const Atoms atoms{Atom(connection, "_NET_WM_PID"), Atom(connection, "_NET_WM_NAME"),
                      Atom(connection, "UTF8_STRING")};
    auto tree =
        Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        windows.push_back(Describe(connection, screen->root, children[i], atoms));
    return windows;
}
