/*
 * Puts a BiSplitterLayout to work on real widgets: it owns the pane windows as child widgets,
 * keeps them on the rectangles the layout computes and remembers where the focus was in each pane.
 * Create attaches the splitter to its parent, and SetPane or SetPaneControl then fills the panes.
 * Changes of style, bar width, split position or size go through RecalcLayout, which computes
 * first and moves the windows afterwards. Children are found by a number stored on them as a
 * property.
 */
#include "BiSplitterWnd.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>

namespace {

constexpr char kControlIdProperty[] = "keldoControlId";

// A pane window of negative size is placed with no size at all.
QRect PlacedRect(const QRect& r) {
    return QRect(r.topLeft(), r.size().expandedTo(QSize(0, 0)));
}

} // namespace

CBiSplitterWnd::CBiSplitterWnd(QWidget* parent) : QWidget(parent) {
    // Without tracking, mouse moves would arrive only while a button is held.
    setMouseTracking(true);
    m_tracker = new QWidget(this);
    m_tracker->hide();
    // The tracker lies above the panes, so it lets the mouse through to what is beneath it.
    m_tracker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tracker->setAutoFillBackground(true);
    QPalette halftone = m_tracker->palette();
    halftone.setBrush(QPalette::Window, QBrush(Qt::black, Qt::Dense4Pattern));
    m_tracker->setPalette(halftone);
    LoadMetrics();
    LoadColors();
    // The signal reports focus changes in the whole application, so OnFocusChanged has to pick out
    // those inside a pane.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

// The focus moves while the base class destroys the pane windows; by then
// this class is gone and must hear nothing of it.
CBiSplitterWnd::~CBiSplitterWnd() {
    disconnect(m_focusWatch);
}

int CBiSplitterWnd::ControlId(const QWidget* widget) {
    // A widget without the property gives 0, the same as no widget, so 0 cannot serve as an id.
    return widget ? widget->property(kControlIdProperty).toInt() : 0;
}

bool CBiSplitterWnd::Create(QWidget* parent, quint32 style, int id) {
    if (!parent)
        return false;
    setParent(parent);
    setProperty(kControlIdProperty, id);
    // The splitter starts hidden and without size; SetPane shows it once a visible pane is set.
    hide();
    setGeometry(0, 0, 0, 0);
    m_layout.m_dwStyle = style;
    LoadMetrics();
    LoadColors();
    BuildGlyphs();
    return true;
}

void CBiSplitterWnd::TakePaneWindow(int index, QWidget* window) {
    // A window from elsewhere is adopted under the id it already has, because AdoptChild
    // overwrites the id.
    if (window->parentWidget() != this)
        AdoptChild(window, ControlId(window));
    window->raise();
    // Uses the client rectangle of the last layout; nothing is recomputed here.
    window->setGeometry(PlacedRect(m_layout.m_panes[index].rcClient));
    // Installing the same filter again is harmless, as Qt then keeps a single entry.
    window->installEventFilter(this);
    m_paneWindows[index] = window;
}

bool CBiSplitterWnd::SetPane(int index, quint32 paneStyle, const QString& title, QWidget* window) {
    if (!ValidPane(index))
        return false;
    BiPane& pane = m_layout.m_panes[index];
    pane.style = paneStyle;
    pane.title = title;
    // Without a window the pane keeps the one it has and just gets the new style and title.
    if (window)
        TakePaneWindow(index, window);
    if (pane.visible && !IsShownInParent())
        show();
    SetActivePane(index);
    return true;
}

QWidget* CBiSplitterWnd::AdoptChild(QWidget* child, int id) {
    if (!child)
        return nullptr;
    child->setParent(this);
    child->setProperty(kControlIdProperty, id);
    child->setGeometry(0, 0, 0, 0);
    // Changing the parent hides a widget, so it has to be shown again. It stays at size zero until
    // it is placed.
    child->show();
    return child;
}

QWidget* CBiSplitterWnd::CreatePaneView(QWidget* view, int id) {
    return AdoptChild(view, id);
}

QWidget* CBiSplitterWnd::CreatePaneWindow(QWidget* window, int id) {
    return AdoptChild(window, id);
}

CBiSplitterWnd* CBiSplitterWnd::CreateNestedSplitter(int id, quint32 style) {
    auto* nested = new CBiSplitterWnd;
    nested->m_bAutoDelete = true;
    // Create gives the new splitter this one as parent, and with that its owner.
    nested->Create(this, style, id);
    return nested;
}

void CBiSplitterWnd::ModifySplitterStyle(quint32 remove, quint32 add) {
    // Removal comes first, so a bit named in both arguments ends up set. To change the resize
    // mode, remove all its bits and add the wanted one.
    m_layout.m_dwStyle = (m_layout.m_dwStyle & ~remove) | add;
    RecalcLayout();
}

quint32 CBiSplitterWnd::GetPaneStyle(int index) const {
    return ValidPane(index) ? m_layout.m_panes[index].style : 0;
}

void CBiSplitterWnd::ModifyPaneStyle(int index, quint32 remove, quint32 add) {
    if (!ValidPane(index))
        return;
    quint32& style = m_layout.m_panes[index].style;
    style = (style & ~remove) | add;
    RecalcLayout();
}

void CBiSplitterWnd::SetPaneControl(int id, int index) {
    QWidget* window = GetChild(id);
    if (!ValidPane(index) || !window)
        return;
    // The replaced window is hidden, not deleted. It stays a child and can be brought back by its
    // id. This must come before TakePaneWindow overwrites the entry.
    if (m_paneWindows[index] && m_paneWindows[index] != window)
        m_paneWindows[index]->hide();
    TakePaneWindow(index, window);
    window->show();
}

QWidget* CBiSplitterWnd::PaneWindow(int index) const {
    return ValidPane(index) ? m_paneWindows[index].data() : nullptr;
}

QWidget* CBiSplitterWnd::GetChild(int id) const {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The test for 0 keeps children without an id from matching.
        if (id != 0 && ControlId(child) == id)
            return child;
    }
    return nullptr;
}

void CBiSplitterWnd::RecalcLayout() {
    m_layout.Recalc(size());
    PlacePaneWindows();
    update();
}

// Pane windows follow the layout at once rather than at the next paint, so
// that their geometry is settled whenever the layout is.
void CBiSplitterWnd::PlacePaneWindows() {
    for (int i = 0; i < 2; ++i) {
        QWidget* window = m_paneWindows[i];
        if (!window)
            continue;
        if (m_layout.IsPaneShown(i)) {
            window->setGeometry(PlacedRect(m_layout.m_panes[i].rcClient));
            window->raise();
            window->show();
        } else {
            window->hide();
        }
    }
    // Raising the pane windows puts them above the tracker, so a visible tracker has to be raised
    // again after them.
    if (m_tracker->isVisible())
        m_tracker->raise();
}

void CBiSplitterWnd::SetBarWidth(int pixels) {
    m_layout.m_nBarWidth = qMax(0, pixels);
    RecalcLayout();
}

void CBiSplitterWnd::SetSplitPos(int pos) {
    // The reference is stored for the present size first, since RecalcLayout measures resizing
    // against it.
    m_layout.SetSplitPos(pos, size());
    RecalcLayout();
}

void CBiSplitterWnd::SetButtonCursor(const QCursor& cursor) {
    m_curButton = cursor;
}

void CBiSplitterWnd::SetActivePane(int index) {
    if (!ValidPane(index))
        return;
    QWidget* window = m_paneWindows[index];
    QWidget* last = m_paneFocus[index];
    // The remembered widget gets the focus only if it is still inside this pane, not hidden within
    // it, and enabled; otherwise the pane window itself gets it.
    if (window && last && window->isAncestorOf(last) && last->isVisibleTo(window) &&
        last->isEnabled())
        last->setFocus(Qt::OtherFocusReason);
    else if (window)
        window->setFocus(Qt::OtherFocusReason);
    // Set last, so it holds whatever OnFocusChanged stored during the calls above, and also when
    // the pane has no window.
    m_nActivePane = index;
}

// The pane the focus is in becomes the active one, so that the mouse on
// the bar hands the focus back where the user left it.
void CBiSplitterWnd::OnFocusChanged(QWidget* now) {
    for (int i = 0; i < 2; ++i) {
        QWidget* window = m_paneWindows[i];
        // A null `now` means no widget has the focus, as when the application is left; the
        // remembered widgets and active pane are then kept.
        if (now && window && (now == window || window->isAncestorOf(now))) {
            m_paneFocus[i] = now;
            m_nActivePane = i;
        }
    }
}

bool CBiSplitterWnd::IsPaneWindowShown(int index) const {
    const QWidget* window = m_paneWindows[index];
    // isHidden() looks at the window's own state, so a pane counts as shown even while a parent is
    // not yet on the screen.
    return window && !window->isHidden() && m_layout.IsPaneShown(index);
}

int CBiSplitterWnd::ShownPane(int index) const {
    // Gives the other pane only when that one is shown and this one is not; with both or neither
    // shown, `index` itself comes back.
    return IsPaneWindowShown(index) || !IsPaneWindowShown(1 - index) ? index : 1 - index;
}

bool CBiSplitterWnd::IsShownInParent() const {
    return parentWidget() ? !isHidden() : isVisible();
}

bool CBiSplitterWnd::IsSplitterVisible() const {
    return IsShownInParent();
}

bool CBiSplitterWnd::IsPaneVisible(int index) const {
    return ValidPane(index) && m_layout.m_panes[index].visible && IsSplitterVisible();
}

void CBiSplitterWnd::resizeEvent(QResizeEvent* event) {
    // An empty or minimised splitter keeps its last layout instead of computing one for no space.
    if (width() > 0 && height() > 0 && !isMinimized())
        RecalcLayout();
    QWidget::resizeEvent(event);
}
