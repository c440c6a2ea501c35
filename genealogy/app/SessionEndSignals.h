#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) into
// a queued signal of the event loop, so the program can save and close as
// it does when its window is closed instead of ending at once.  One object
// at a time; while it lives it owns both signals' handlers, and the ones
// it replaced come back when it goes.
class SessionEndSignals : public QObject {
    Q_OBJECT

public:
    explicit SessionEndSignals(QObject* parent = nullptr);
    ~SessionEndSignals() override;
    SessionEndSignals(const SessionEndSignals&) = delete;
    SessionEndSignals& operator=(const SessionEndSignals&) = delete;

    // False when the handlers could not be installed: the signals then end
    // the program as before.
    [[nodiscard]] bool IsActive() const { return m_notifier != nullptr; }

signals:
    // SIGTERM or SIGHUP arrived; emitted from the event loop.
    void SessionEnding();

private:
    void Drain();

    int m_fds[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};
