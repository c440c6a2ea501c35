/*
 * Gathers the bytes written to a QIODevice until 1 MiB has come, runs them through an optional
 * filter and hands them to an atomic writer. writeData fills m_pending and Drain empties it;
 * Commit drains the rest, commits the writer and closes. Once m_failed is set, later writes and
 * Commit fail too.
 */
#include "AtomicFileDevice.h"

namespace {

constexpr qsizetype kGatherBytes = 1 << 20;

} // namespace

AtomicFileDevice::AtomicFileDevice(const QString& path, Filter filter)
    : m_writer(path), m_filter(std::move(filter)) {}

bool AtomicFileDevice::Open() {
    if (!m_writer.Open().ok())
        return false;
    return QIODevice::open(QIODevice::WriteOnly);
}

bool AtomicFileDevice::Drain(bool final) {
    if (m_failed || m_pending.isEmpty())
        return !m_failed;
    // The filter may let fewer bytes go; the others stay in m_pending and head the next block.
    const qsizetype ready = m_filter ? m_filter(m_pending, final) : m_pending.size();
    m_failed = !m_writer.Write(QByteArrayView(m_pending).first(ready)).ok();
    m_pending.remove(0, ready);
    return !m_failed;
}

bool AtomicFileDevice::Commit() {
    const bool ok = Drain(true) && m_writer.Commit().ok();
    close();
    return ok;
}

qint64 AtomicFileDevice::readData(char* /*data*/, qint64 /*maxSize*/) {
    return -1;
}

qint64 AtomicFileDevice::writeData(const char* data, qint64 size) {
    if (m_failed)
        return -1;
    m_pending.append(data, static_cast<qsizetype>(size));
    if (m_pending.size() >= kGatherBytes && !Drain(false))
        return -1;
    return size;
}
