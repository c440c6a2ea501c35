#pragma once

// Shows the wait cursor while it lives, where the program has a screen:
// for the loads and reads of a whole clan, which take a moment the user
// should see.  Nothing in a program without a window.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_shown;
};
