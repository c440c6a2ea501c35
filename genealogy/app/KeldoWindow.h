#pragma once

#include "KeldoView.h"
#include "PellumView.h"

#include <QTimer>
#include <QWidget>

class CKeldoDoc;

// The main window until the main frame takes its place: the genealogy
// manager's 'M' button above the tree view and the information panel side
// by side, Ctrl+O and Ctrl+S, the save every 5 seconds, and at closing the
// save of the tree and of the selected person, then the unsaved-changes
// question.
class CKeldoWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int TIMER_SAVE_TREE = 1;
    static constexpr int kSavePeriodMs = 5000;

    explicit CKeldoWindow(CKeldoDoc* document, QWidget* parent = nullptr);
    ~CKeldoWindow() override;

    CKeldoView* TreeView() const { return m_pView; }
    CPellumView* InfoView() const { return m_pInfoView; }
    QTimer& SaveTimer() { return m_saveTimer; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CKeldoDoc* m_pDoc;
    CKeldoView* m_pView;
    CPellumView* m_pInfoView;
    QTimer m_saveTimer;
};
