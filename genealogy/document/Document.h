#pragma once

#include <QString>

// The document of the document/view pair, as far as its title goes: the
// name the unsaved-changes question shows.
class CDocument {
public:
    virtual ~CDocument() = default;

    // "无标题" until a file names the document.
    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title) { m_strTitle = title; }
    // The title of a new document, "无标题".
    void SetDefaultTitle() { m_strTitle = DefaultTitle(); }

private:
    static QString DefaultTitle() { return QStringLiteral("无标题"); }

    QString m_strTitle = DefaultTitle();
};
