#pragma once

#include "KeldoView.h"

#include <QTimer>
#include <QWidget>

class CKeldoDoc;

// The main window until the main frame takes its place: the genealogy
// manager's 'M' button above the tree view, Ctrl+O and Ctrl+S, the save
// every 5 seconds, and the save and unsaved-changes question at closing.
class CKeldoWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int TIMER_SAVE_TREE = 1;
    static constexpr int kSavePeriodMs = 5000;

    explicit CKeldoWindow(CKeldoDoc* document, QWidget* parent = nullptr);
    ~CKeldoWindow() override;

    CKeldoView* TreeView() const { return m_pView; }
    QTimer& SaveTimer() { return m_saveTimer; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CKeldoDoc* m_pDoc;
    CKeldoView* m_pView;
    QTimer m_saveTimer;
};
