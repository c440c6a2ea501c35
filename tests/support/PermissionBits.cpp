#include "PermissionBits.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Whether the thread's effective capabilities now hold CAP_DAC_OVERRIDE as
// asked; it can come back only while it stays permitted.
bool SetDacOverride(bool effective) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned bit = 1U << CAP_DAC_OVERRIDE;
    if (effective)
        data[0].effective |= bit & data[0].permitted;
    else
        data[0].effective &= ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

PermissionBitsHold::PermissionBitsHold() {
    if (::geteuid() != 0) {
        m_bHeld = true;
        return;
    }
    m_bHeld = m_bSetAside = SetDacOverride(false);
}

PermissionBitsHold::~PermissionBitsHold() {
    if (m_bSetAside)
        SetDacOverride(true);
}
