/*
 * Returns KELDO_VERSION through a function, so callers need not see that name.
 */
#include "ProgramVersion.h"

const char* KeldoVersion() {
    return KELDO_VERSION;
}
