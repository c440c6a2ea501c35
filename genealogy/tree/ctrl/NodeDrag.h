#pragma once

#include "DragCursors.h"
#include "TreeHit.h"

#include <QPoint>

#include <optional>

// One node drag of the family-tree control: what it holds from the press
// to the drop, and the choices it makes from hits and keys (the cursor,
// the node to highlight, the way to scroll, what a drop does).  It knows
// no widget; the control feeds it the mouse and the keys and shows and
// carries out what it chose.
class NodeDrag {
public:
    // The cursor to show for a hit and the node to highlight (null: the
    // highlight stays where it was).
    struct Feedback {
        DragCursorId cursor;
        TreeNode* highlight;
    };
    // What a change of the hit's flags asks of the view's scrolling.
    enum class Scroll { Unchanged, Up, Down, Stop };
    enum class DropKind {
        Nothing,      // no place to drop: the drag just ends
        Refused,      // a place no subtree may go: a beep, the source selected again
        TopLevel,     // the last top-level node; `target` only to expand
        UnderTarget,  // the target's last child
        BesideTarget, // directly before the target among its siblings
    };
    struct DropPlan {
        DropKind kind;
        TreeNode* target;
        bool move; // the source goes; else it is copied
    };

    // The left button went down on `node` (null: on no node) at `point`.
    void Press(TreeNode* node, const QPoint& point);
    // The left button went up: a later move starts no drag.
    void Release() { m_pressedNode = nullptr; }
    // The pressed node once the pointer at `point` has travelled
    // `startDistance` (Manhattan) from the press, handed out only once;
    // null before and afterwards.
    [[nodiscard]] TreeNode* TakeDragStart(const QPoint& point, int startDistance);

    // The drag of `source`'s subtree begins at the press point, as a move
    // unless Ctrl is down, with no drop target yet.
    void Begin(TreeNode* source);
    // The drop or the cancel: no longer dragging.  Source and target stay
    // until Forget.
    void Stop() { m_active = false; }
    void Forget();

    [[nodiscard]] bool IsActive() const { return m_active; }
    [[nodiscard]] TreeNode* Source() const { return m_source; }
    [[nodiscard]] TreeNode* DropTarget() const { return m_dropTarget; }
    // The cursor shown; none outside a drag.
    [[nodiscard]] std::optional<DragCursorId> Cursor() const { return m_cursor; }
    [[nodiscard]] QPoint LastPoint() const { return m_lastPoint; }

    void SetControlDown(bool down) { m_controlDown = down; }
    // A key went down (`pressed`) or up during the drag, with Ctrl held
    // or not as the event tells: Ctrl copies, F3 held drops at the top.
    void NoteKey(int key, bool pressed, bool autoRepeat, bool controlHeld);

    // Notes the flags of the hit at the pointer; when they changed, the
    // scrolling they ask for (above: up, below: down, else: none).
    [[nodiscard]] Scroll NoteHitFlags(unsigned flags);
    // The cursor and highlight for the pointer's hit; none before the
    // pointer has moved.
    [[nodiscard]] Feedback FeedbackFor(const std::optional<TreeHitInfo>& hit) const;
    // The pointer is at `point`; `highlight`, when not null, becomes the
    // drop target.
    void MovedTo(const QPoint& point, TreeNode* highlight);
    // Notes the cursor shown; false when it was shown already.
    [[nodiscard]] bool ChangeCursor(DragCursorId cursor);
    void ClearCursor() { m_cursor.reset(); }

    // What the drop does, by the cursor shown and the drop target.
    // `firstTopLevel` is the tree's first top-level node, where nothing
    // may be dropped under or beside.
    [[nodiscard]] DropPlan PlanDrop(const TreeNode* firstTopLevel) const;

private:
    bool m_active = false;
    TreeNode* m_source = nullptr;
    TreeNode* m_dropTarget = nullptr;     // carries the drop highlight
    std::optional<DragCursorId> m_cursor; // during a drag only
    TreeNode* m_pressedNode = nullptr;    // under the left button, until a drag begins
    QPoint m_pressPoint;
    QPoint m_lastPoint;
    bool m_controlDown = false;  // as the drag's events tell it
    bool m_topLevelDrop = false; // F3 held down during the drag
    unsigned m_lastHitFlags = 0;
};
