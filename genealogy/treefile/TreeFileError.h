#pragma once

#include <optional>

// Errors of the tree-file readers and writers, in their historic order.
// TTE_TOO_MANY_NODES is ours: a tree or input beyond what a list can carry.
enum TREE_TYPE_ERROR {
    TTE_NO_MEMORY,
    TTE_INVALID_INPUT,
    TTE_BAD_LEVEL,
    TTE_OPEN,
    TTE_READ,
    TTE_WRITE,
    TTE_CLOSE,
    TTE_EMPTY,
    TTE_TOO_DEEP,
    TTE_TOO_MANY_NODES,
};

// A failed read or write: the error and, for TTE_OPEN, TTE_READ, TTE_WRITE
// and TTE_CLOSE, the errno that caused it.
struct TreeFileFailure {
    TREE_TYPE_ERROR error;
    int sysError = 0;
};

// No value on success.
using TreeFileStatus = std::optional<TreeFileFailure>;
