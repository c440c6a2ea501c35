#pragma once

#include <QString>

// Where the changes of a genealogy are kept to be undone: whatever happens
// between BeginChange and its EndChange is one step of the history, named
// by `text` (UTF-8 words for the user, "删除分支").  The calls nest; only
// the outermost pair makes a step.
class ChangeHistory {
public:
    virtual ~ChangeHistory() = default;
    virtual void BeginChange(const QString& text) = 0;
    virtual void EndChange() = 0;
};

// One change from construction to destruction; nothing without a history.
class ChangeScope {
public:
    ChangeScope(ChangeHistory* history, const QString& text) : m_history(history) {
        if (m_history)
            m_history->BeginChange(text);
    }
    ~ChangeScope() {
        if (m_history)
            m_history->EndChange();
    }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    ChangeHistory* m_history;
};
