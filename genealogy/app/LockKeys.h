#pragma once

#include <optional>

// Which of the keyboard's lock keys are on.
struct LockKeyState {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// The lock keys as the windowing system reports them now; nullopt where it
// cannot tell (Wayland, the offscreen platform, a build without Xkb).
// Needs a QGuiApplication.
[[nodiscard]] std::optional<LockKeyState> ReadLockKeys();
