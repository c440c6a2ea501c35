#pragma once

#include "TreeFileError.h"

#include <new>

// Runs `work`, which returns a TreeFileStatus, and turns an allocation that
// failed on the way into TTE_NO_MEMORY.
template <typename Work> TreeFileStatus CatchNoMemory(Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return TreeFileStatus::Failure(TTE_NO_MEMORY);
    }
}
