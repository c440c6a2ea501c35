#pragma once

// Errors of the tree-file readers and writers, in their historic order.
// The last three are ours: TTE_TOO_MANY_NODES, a tree or input beyond what
// a list can carry; TTE_NOT_A_FILE, an output path naming something that is
// neither a file nor a stream to write into (a socket, a block device);
// TTE_NAME_TOO_LONG, a name longer than a tree file holds.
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
    TTE_NOT_A_FILE,
    TTE_NAME_TOO_LONG,
};

// The outcome of a tree-file read or write: ok(), or the error and, for
// TTE_OPEN, TTE_READ, TTE_WRITE and TTE_CLOSE, the errno that caused it.
// A default-constructed status is ok().  error() and sysError() describe a
// failure only; on success they are TTE_NO_MEMORY and 0 and mean nothing.
class [[nodiscard]] TreeFileStatus {
public:
    TreeFileStatus() = default;

    static TreeFileStatus Ok() { return {}; }
    static TreeFileStatus Failure(TREE_TYPE_ERROR error, int sysError = 0) {
        return TreeFileStatus(error, sysError);
    }

    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] TREE_TYPE_ERROR error() const { return m_error; }
    [[nodiscard]] int sysError() const { return m_sysError; }

    bool operator==(const TreeFileStatus&) const = default;

private:
    TreeFileStatus(TREE_TYPE_ERROR error, int sysError)
        : m_ok(false), m_error(error), m_sysError(sysError) {}

    bool m_ok = true;
    TREE_TYPE_ERROR m_error = TTE_NO_MEMORY;
    int m_sysError = 0;
};
