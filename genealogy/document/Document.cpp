/*
 * Keeps a list of views without duplicates and passes update hints to them in the order they were
 * added.
 */
#include "Document.h"

#include <algorithm>

void CDocument::AddView(DocumentView* view) {
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CDocument::RemoveView(DocumentView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CDocument::UpdateAllViews(int hint) {
    // A view may leave while it handles the hint.
    const std::vector<DocumentView*> views = m_views;
    // A view added while this loop runs is not in the copy and waits for the next update.
    for (DocumentView* view : views) {
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(this, hint);
    }
}
