#pragma once

#include "AtomicFileWriter.h"

#include <QByteArray>
#include <QIODevice>

#include <functional>

// A write-only device over AtomicFileWriter, for writers that want a
// QIODevice (QPdfWriter): the target is replaced whole at Commit, or not
// at all.  Small writes are gathered before they reach the disk.
class AtomicFileDevice : public QIODevice {
    Q_OBJECT

public:
    // May change the gathered bytes (keeping their number) before they go
    // to the disk; returns how many leading bytes may go, all when `final`.
    using Filter = std::function<qsizetype(QByteArray& gathered, bool final)>;

    explicit AtomicFileDevice(const QString& path, Filter filter = {});

    // Opens the temporary file; false when the target cannot be replaced.
    bool Open();
    // Writes what is gathered and puts the file in the target's place;
    // false, with the target untouched, when any write or the rename failed.
    bool Commit();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool Drain(bool final);

    AtomicFileWriter m_writer;
    Filter m_filter;
    QByteArray m_pending;
    bool m_failed = false;
};
