/*
 * Buffers what is written through a QIODevice and hands it on in filtered blocks, once 1 MiB is
 * gathered and again at Commit. m_failure holds the status of the last step on the output and is
 * the gate as well: while it is not ok, Drain and writeData pass nothing on and Commit skips the
 * output's own commit.
 */
#include "OutputFileDevice.h"

namespace {

constexpr qsizetype kGatherBytes = 1 << 20;

} // namespace

OutputFileDevice::OutputFileDevice(const QString& path, Filter filter)
    : m_output(path), m_filter(std::move(filter)) {}

bool OutputFileDevice::Open() {
    m_failure = m_output.Open();
    return m_failure.ok() && QIODevice::open(QIODevice::WriteOnly);
}

bool OutputFileDevice::Drain(bool final) {
    if (!m_failure.ok() || m_pending.isEmpty())
        return m_failure.ok();
    const qsizetype ready = m_filter ? m_filter(m_pending, final) : m_pending.size();
    m_failure = m_output.Write(QByteArrayView(m_pending).first(ready));
    // What the filter held back stays for the next call.
    m_pending.remove(0, ready);
    return m_failure.ok();
}

bool OutputFileDevice::Commit() {
    if (Drain(true))
        m_failure = m_output.Commit();
    close();
    return m_failure.ok();
}

qint64 OutputFileDevice::readData(char* /*data*/, qint64 /*maxSize*/) {
    return -1;
}

qint64 OutputFileDevice::writeData(const char* data, qint64 size) {
    if (!m_failure.ok())
        return -1;
    m_pending.append(data, static_cast<qsizetype>(size));
    if (m_pending.size() >= kGatherBytes && !Drain(false))
        return -1;
    return size;
}
