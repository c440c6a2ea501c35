#pragma once

#include <QWidget>

class CKeldoDoc;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What the tree view shows before any genealogy is open: making a new
// genealogy in the workspace and opening it at once, or opening the
// example clan that comes with the program, made in the workspace on its
// first use.  Either becomes the genealogy opened at start.  Buttons for
// the window's other ways in (opening a file, the manager, the guide) are
// added by the window.  The document must outlive the page.
class CStartPage : public QWidget {
    Q_OBJECT

public:
    explicit CStartPage(CKeldoDoc* document, QWidget* parent = nullptr);

    // A button under the two choices that triggers `action`.
    void AddActionButton(QAction* action);

    // Makes data/NAME.tre for the name typed, as the genealogy manager
    // does, and opens it; a name refused is told and nothing changes.
    void OnNewGenealogy();
    // Opens the example genealogy, made first from the example clan
    // (ExampleClanFolder) when the workspace does not hold it yet; what
    // keeps it from being made is told.
    void OnOpenExample();

    // ExampleClanFolder beside the program unless set otherwise.
    const QString& ExampleFolder() const { return m_strExampleFolder; }
    void SetExampleFolder(const QString& folder) { m_strExampleFolder = folder; }

    QLineEdit* NameEdit() const { return m_pNameEdit; }
    QPushButton* NewButton() const { return m_pNew; }
    QPushButton* ExampleButton() const { return m_pExample; }

private:
    // Opens the workspace genealogy `treePath` and makes it the default
    // one, loaded at start.
    void OpenAsDefault(const QString& treePath);

    CKeldoDoc* m_pDoc;
    QLineEdit* m_pNameEdit;
    QPushButton* m_pNew;
    QPushButton* m_pExample;
    QVBoxLayout* m_pMoreButtons;
    QString m_strExampleFolder;
};
