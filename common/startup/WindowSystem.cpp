/*
 * Judges by the environment and arguments alone, without connecting to a display, so one that is
 * named but does not answer still counts.
 */
#include "WindowSystem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A variable set to an empty text counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool WindowSystemNamed(int argc, char** argv) {
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"))
        return true;
    // Starts at 1 to pass over the program name.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

int TellNoWindowSystem(const char* command) {
    std::fprintf(stderr,
                 "%s: 没有可显示窗口的图形界面（未设置 DISPLAY 或 WAYLAND_DISPLAY），"
                 "请在桌面环境中启动；不开窗口的用法见 %s --help\n",
                 command, command);
    return 1;
}
