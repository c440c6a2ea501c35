#pragma once

#include "OutputFile.h"

#include <QByteArray>
#include <QIODevice>

#include <functional>

// A write-only device over OutputFile, for writers that want a QIODevice
// (QPdfWriter): a file is replaced whole at Commit, or not at all; a
// device or a FIFO takes the bytes as they go.  Small writes are gathered
// before they reach the disk.
class OutputFileDevice : public QIODevice {
    Q_OBJECT

public:
    // May change the gathered bytes (keeping their number) before they go
    // to the disk; returns how many leading bytes may go, all when `final`.
    using Filter = std::function<qsizetype(QByteArray& gathered, bool final)>;

    explicit OutputFileDevice(const QString& path, Filter filter = {});

    // Opens the output; false when it cannot be written.
    bool Open();
    // Writes what is gathered and, for a file, puts it in the target's
    // place; false, with a file target untouched, when any write or the
    // rename failed.
    bool Commit();

    // Why Open, a write or Commit failed; ok() while none has.
    [[nodiscard]] const TreeFileStatus& Failure() const { return m_failure; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool Drain(bool final);

    OutputFile m_output;
    Filter m_filter;
    QByteArray m_pending;
    TreeFileStatus m_failure;
};
