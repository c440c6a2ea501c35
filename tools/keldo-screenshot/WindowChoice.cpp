/*
 * Picks windows out of a list already fetched, without asking the server. Both functions deal in
 * indexes, which hold only for the list they were computed from.
 */
#include "WindowChoice.h"

namespace {

bool Matches(const TopLevelWindow& window, const WindowQuery& query) {
    return window.viewable && !window.geometry.isEmpty() &&
           (query.pid == 0 || window.pid == query.pid) &&
           (query.title.isEmpty() || window.title.contains(query.title));
}

// Widened before multiplying, so the product is not computed in int.
qint64 Area(const QRect& rect) {
    return qint64(rect.width()) * rect.height();
}

} // namespace

std::optional<size_t> ChooseWindow(const std::vector<TopLevelWindow>& windows,
                                   const WindowQuery& query) {
    std::optional<size_t> best;
    for (size_t i = 0; i < windows.size(); ++i) {
        // Strictly larger: of two equal areas the earlier one stays.
        if (Matches(windows[i], query) &&
            (!best || Area(windows[i].geometry) > Area(windows[*best].geometry)))
            best = i;
    }
    return best;
}

std::vector<size_t> OtherWindowsOfItsProgram(const std::vector<TopLevelWindow>& windows,
                                             size_t chosen) {
    std::vector<size_t> others;
    const qint64 pid = windows[chosen].pid;
    // Windows without a pid share the value 0, which does not make them one program.
    if (pid == 0)
        return others;
    for (size_t i = 0; i < windows.size(); ++i) {
        if (i != chosen && windows[i].viewable && windows[i].pid == pid)
            others.push_back(i);
    }
    return others;
}
