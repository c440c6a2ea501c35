#pragma once

// A frame makes the splitter its client like this:
//
//     auto* splitter = new CBiSplitterWnd;
//     if (!splitter->Create(frame, BSS_SIDEBYSIDE | BSS_KEEPFIRST | BSS_3D, 0xE900))
//         return false;                     // the frame has no client then
//     QWidget* tree = splitter->CreatePaneView(new CKeldoView(...), 2);
//     splitter->SetPane(0, 0x115, QStringLiteral("世系图"), tree);
//     QWidget* info = splitter->CreatePaneView(new CPellumView(...), 3);
//     splitter->SetPane(1, 0x515, QStringLiteral("基本信息"), info);
//     splitter->SetBarWidth(10);
//     splitter->SetSplitPos(685);
//     splitter->SetButtonCursor(Qt::PointingHandCursor);
//     frame->setCentralWidget(splitter);
//
// Create leaves the splitter hidden; SetPane of a visible pane shows it.  The
// splitter owns its pane windows as their Qt parent; the pane records only
// point at them.

#include "BiSplitterLayout.h"

#include <QBitmap>
#include <QColor>
#include <QCursor>
#include <QPointer>
#include <QWidget>

class QPainter;

class CBiSplitterWnd : public QWidget {
    Q_OBJECT

public:
    // Glyph indexes: the four arrows and the close cross.
    enum Glyph { GlyphLeft, GlyphRight, GlyphUp, GlyphDown, GlyphClose, GlyphCount };
    enum GlyphSet { LargeGlyphs, SmallGlyphs };

    explicit CBiSplitterWnd(QWidget* parent = nullptr);
    ~CBiSplitterWnd() override;

    // Makes the splitter a hidden child of `parent`, of zero size, with
    // `style` and the control id `id`, and loads metrics, colours and
    // glyphs.  False, with nothing set up, when `parent` is null.
    bool Create(QWidget* parent, quint32 style, int id);
    // Stores style and title of pane `index` and takes `window` (may be
    // null) as its content.  False only for an index other than 0 or 1.
    bool SetPane(int index, quint32 paneStyle, const QString& title, QWidget* window);
    // Adopts `view` (or `window`) as a shown child of the splitter with the
    // control id `id` and returns it; null when given null.
    QWidget* CreatePaneView(QWidget* view, int id);
    QWidget* CreatePaneWindow(QWidget* window, int id);
    // A splitter inside this one, created with `style` and `id`; it lives
    // as long as this splitter.  Null when it cannot be created.
    CBiSplitterWnd* CreateNestedSplitter(int id, quint32 style);

    quint32 GetSplitterStyle() const { return m_layout.m_dwStyle; }
    void ModifySplitterStyle(quint32 remove, quint32 add);
    // 0 for an index other than 0 or 1.
    quint32 GetPaneStyle(int index) const;
    void ModifyPaneStyle(int index, quint32 remove, quint32 add);
    // Puts the child with control id `id` into pane `index`, hiding the
    // pane's former window.  Nothing when no child has that id.
    void SetPaneControl(int id, int index);

    void RecalcLayout();
    void HidePaneWindow(QWidget* window);
    void HidePane(int index);
    void ShowPane(int index);
    void ShowPaneWindow(QWidget* window);
    void TogglePaneCollapse(int index);
    // Gives the keyboard focus to the pane: to the widget in it that had
    // the focus last, else to its window.
    void SetActivePane(int index);
    // The pane that holds or last held the keyboard focus, or was last made
    // active; -1 before either.
    int GetActivePane() const { return m_nActivePane; }
    // Visibility counts the splitter's own shown state within its parent,
    // so it holds while the frame around it is not yet on screen.
    bool IsPaneVisible(int index) const;
    bool IsSplitterVisible() const;
    // The direct child with control id `id`, or null.
    QWidget* GetChild(int id) const;

    void SetBarWidth(int pixels);
    void SetSplitPos(int pos);
    void SetButtonCursor(const QCursor& cursor);

    // The control id given to Create, CreatePaneView or CreatePaneWindow;
    // 0 when the widget has none.
    static int ControlId(const QWidget* widget);

    // Observers of the state the mouse and the painting work on.
    const BiSplitterLayout& Layout() const { return m_layout; }
    QWidget* PaneWindow(int index) const;
    int MouseState() const { return m_nMouseState; }
    QRect TrackerRect() const { return m_rcTracker; }
    bool LeaveTracked() const { return m_bLeaveTracked; }
    bool AutoDelete() const { return m_bAutoDelete; }
    // A glyph as a 1-bit bitmap of its black box: set bits are ink.
    const QBitmap& GlyphBitmap(GlyphSet set, Glyph glyph) const;
    int HitTest(QPoint p) const { return m_layout.HitTest(p); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool ValidPane(int index) { return index == 0 || index == 1; }
    CBiSplitterWnd* ParentSplitter() const;
    bool IsShownInParent() const;
    void ShowSplitter();
    void HideLastPane(int index);
    void PlacePaneWindows();
    QWidget* AdoptChild(QWidget* child, int id);
    void TakePaneWindow(int index, QWidget* window);
    void OnFocusChanged(QWidget* now);
    bool IsPaneWindowShown(int index) const;
    // `index`, or the other pane when only that one is on screen.
    int ShownPane(int index) const;

    void LoadMetrics();
    void LoadColors();
    void BuildGlyphs();
    void OnSettingsChanged();

    // Painting.
    void PaintBar(QPainter& p) const;
    void PaintPane(QPainter& p, int index) const;
    void PaintBorder(QPainter& p, const BiPane& pane) const;
    void PaintCaption(QPainter& p, const BiPane& pane) const;
    void PaintTitle(QPainter& p, const BiPane& pane, QRect rect) const;
    void PaintButton(QPainter& p, const BiButton& button, quint32 paneStyle, GlyphSet set,
                     Glyph glyph) const;
    void PaintButtonFace(QPainter& p, const BiButton& button, quint32 paneStyle) const;
    void DrawEdge(QPainter& p, QRect& rect, const QColor& topLeft, const QColor& bottomRight) const;
    Glyph BarButtonGlyph(int index) const;

    // Mouse.
    BiButton* ButtonOfCode(int code);
    void SetButtonState(BiButton& button, int state);
    void StartDrag();
    void MoveTracker(QPoint p);
    void TrackHot(QPoint p);
    void ReleaseCapture();
    void OnCaptureChanged();
    void FinishButtonPress(int code, QPoint p);
    void ResetButtons();
    void UpdateCursor(QPoint p);

    BiSplitterLayout m_layout;
    std::array<QPointer<QWidget>, 2> m_paneWindows;
    std::array<QPointer<QWidget>, 2> m_paneFocus; // the widget last focused in each pane
    QMetaObject::Connection m_focusWatch;
    bool m_bAutoDelete = false;
    int m_nActivePane = -1;

    QColor m_clrShadow;
    QColor m_clrHighlight;
    QColor m_clrFrame3d;
    QColor m_clrFace;
    const QColor m_clrLine{0, 0, 0};
    const QColor m_clrHotFill{182, 189, 210};
    const QColor m_clrHotFrame{10, 36, 106};

    QCursor m_curSizeWE{Qt::SizeHorCursor};
    QCursor m_curSizeNS{Qt::SizeVerCursor};
    QCursor m_curArrow{Qt::ArrowCursor};
    QCursor m_curButton{Qt::ArrowCursor};

    int m_nMouseState = BHT_NOWHERE;
    QRect m_rcTracker;
    int m_nDragOffset = 0; // from the bar's leading edge to the pointer
    QWidget* m_tracker = nullptr;
    bool m_bLeaveTracked = false;
    std::array<std::array<QBitmap, GlyphCount>, 2> m_glyphs;
};
