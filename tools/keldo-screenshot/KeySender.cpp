/*
 * Resolves key names against the server's keyboard table, then plays them into a window as
 * synthetic events. SendKeys looks up the whole list through KeyOf before it moves the focus, so a
 * bad name stops it while the window is still untouched. No Shift key is pressed: the modifier
 * travels only as a state bit in the events that Send builds.
 */
#include "KeySender.h"

#include <QThread>

#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Key {
    xcb_keycode_t code;
    uint16_t state; // the modifiers the symbol needs
};

// The key that makes `symbol` unshifted, else shifted.
std::optional<Key> KeyOf(xcb_connection_t* connection, xcb_keysym_t symbol) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Both ends count: keycodes 8 to 255 make 248 rows.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr),
        &std::free);
    if (!mapping)
        return std::nullopt;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    // The level is the outer loop, so a key that needs no Shift wins even over a lower keycode
    // that does. Columns past the second take more than Shift to reach and are not searched.
    for (int level = 0; level < std::min(perKey, 2); ++level) {
        for (int i = 0; i < count; ++i) {
            // One row of perKey symbols per keycode: with perKey 7, the shifted symbol of the
            // third key is at 2 * 7 + 1 = 15.
            if (symbols[i * perKey + level] == symbol)
                return Key{static_cast<xcb_keycode_t>(setup->min_keycode + i),
                           static_cast<uint16_t>(level == 0 ? 0 : XCB_MOD_MASK_SHIFT)};
        }
    }
    return std::nullopt;
}

void Send(xcb_connection_t* connection, xcb_window_t window, const Key& key, uint8_t type) {
    // A release event has the same layout as a press, so one struct serves both.
    xcb_key_press_event_t event{};
    event.response_type = type;
    event.detail = key.code;
    event.time = XCB_CURRENT_TIME;
    event.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    event.event = window;
    event.child = XCB_NONE;
    event.state = key.state;
    event.same_screen = 1;
    // The server hands the event to clients that selected this mask on the window; with propagate
    // 0 it does not climb to the parent.
    const uint32_t mask =
        type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
    xcb_send_event(connection, 0, window, mask, reinterpret_cast<const char*>(&event));
}

} // namespace

bool SendKeys(xcb_connection_t* connection, xcb_window_t window, const QStringList& keys,
              int pauseMs, QString& problem) {
    std::vector<Key> found;
    for (const QString& name : keys) {
        const KeySym symbol = XStringToKeysym(name.toLatin1().constData());
        const std::optional<Key> key = symbol == NoSymbol
                                           ? std::nullopt
                                           : KeyOf(connection, static_cast<xcb_keysym_t>(symbol));
        if (!key) {
            problem = QStringLiteral("no key makes \"%1\"").arg(name);
            return false;
        }
        found.push_back(*key);
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    // xcb buffers requests: unflushed, the focus change would wait out the first pause instead of
    // taking effect before it.
    xcb_flush(connection);
    for (const Key& key : found) {
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        Send(connection, window, key, XCB_KEY_PRESS);
        Send(connection, window, key, XCB_KEY_RELEASE);
        xcb_flush(connection);
    }
    return true;
}
