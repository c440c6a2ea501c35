#pragma once

// While it lives, the calling thread meets the permission bits of files as
// any user does, root included: root's override of them (CAP_DAC_OVERRIDE)
// is set aside from the thread's effective capabilities and taken back at
// the end.  Without it a test of a write-protected file would write it as
// root.  Held() is false when the override could not be set aside; such a
// test skips.
class PermissionBitsHold {
public:
    PermissionBitsHold();
    ~PermissionBitsHold();
    PermissionBitsHold(const PermissionBitsHold&) = delete;
    PermissionBitsHold& operator=(const PermissionBitsHold&) = delete;

    [[nodiscard]] bool Held() const { return m_bHeld; }

private:
    bool m_bHeld = false;
    bool m_bSetAside = false;
};
