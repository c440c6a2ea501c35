#pragma once

#include <QString>

#include <vector>

class CDocument;

// What a document's view does with its document's hints.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    // `hint` is one of the document's numbered hints; 0 asks for nothing.
    virtual void OnUpdate(CDocument* sender, int hint) = 0;
};

// The document of the document/view pair: it keeps its views, its title and
// its modified flag, and sends the views numbered hints.  The views are
// not owned and must remove themselves before they go.
class CDocument {
public:
    virtual ~CDocument() = default;

    void AddView(DocumentView* view);
    void RemoveView(DocumentView* view);
    const std::vector<DocumentView*>& Views() const { return m_views; }
    // Every view's OnUpdate with `hint`, in the order they were added.
    void UpdateAllViews(int hint);

    // The name the unsaved-changes question shows: "无标题" until a file
    // names the document.
    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title) { m_strTitle = title; }
    // The title of a new document, "无标题".
    void SetDefaultTitle() { m_strTitle = DefaultTitle(); }

protected:
    bool m_bModified = false;

private:
    std::vector<DocumentView*> m_views;
    static QString DefaultTitle() { return QStringLiteral("无标题"); }

    QString m_strTitle = DefaultTitle();
};
