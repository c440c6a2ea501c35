#pragma once

#include "WindowChoice.h"

#include <xcb/xcb.h>

#include <vector>

// The children of the first screen's root window, bottom of the stack
// first.  Empty when the server cannot be asked.
std::vector<TopLevelWindow> ListTopLevelWindows(xcb_connection_t* connection);
