/*
 * Reads the keyboard's lock lights through Xkb where that is built in; nullopt means no state
 * could be had, which callers can tell from all lights off.
 */
#include "LockKeys.h"

#include <QGuiApplication>

#ifdef KELDO_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace {

#ifdef KELDO_HAVE_XKB
// The named indicator's state; nullopt when the keyboard has no such light.
std::optional<bool> IndicatorState(Display* display, const char* name) {
    // True looks up an existing atom only: an unknown name gives None instead of being created on
    // the server.
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on == True;
}

std::optional<LockKeyState> ReadX11LockKeys() {
    // Null without an application object or on a platform other than X11.
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    const std::optional<bool> caps = IndicatorState(display, "Caps Lock");
    const std::optional<bool> num = IndicatorState(display, "Num Lock");
    const std::optional<bool> scroll = IndicatorState(display, "Scroll Lock");
    // One light found is enough, and a missing one counts as off: Caps on, Num off and no Scroll
    // light give {true, false, false}.
    if (!caps && !num && !scroll)
        return std::nullopt;
    return LockKeyState{caps.value_or(false), num.value_or(false), scroll.value_or(false)};
}
#endif

} // namespace

std::optional<LockKeyState> ReadLockKeys() {
#ifdef KELDO_HAVE_XKB
    return ReadX11LockKeys();
#else
    return std::nullopt;
#endif
}
