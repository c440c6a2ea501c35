#pragma once

#include "CodePageText.h"

#include <QByteArray>
#include <QWidget>

#include <vector>

// A page of the information panel: edit controls known by their numbers,
// each bound to a text member (code-page text) that UpdateData exchanges
// with it, as dialog data exchange does.
class CInfoPage : public QWidget {
    Q_OBJECT

public:
    explicit CInfoPage(QWidget* parent = nullptr);

    // True: the controls' texts into the members; false: the members into
    // the controls.
    void UpdateData(bool saveAndValidate);
    // The control numbered `id`, or null.
    [[nodiscard]] QWidget* GetDlgItem(int id) const;
    // The text of control `id` in the code page; empty when there is none.
    [[nodiscard]] CodePageText GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const CodePageText& text);
    // The member bound to control `id`, or null.
    [[nodiscard]] CodePageText* BoundMember(int id);
    [[nodiscard]] const CodePageText* BoundMember(int id) const;

protected:
    // Makes control `id` bound to `member`: a single-line edit, or a
    // multi-line one when `multiLine`; a disabled one takes no focus.
    QWidget* AddEdit(int id, CodePageText* member, bool enabled = true, bool multiLine = false);

private:
    struct Binding {
        int id;
        CodePageText* member;
        QWidget* edit;
    };
    [[nodiscard]] const Binding* FindBinding(int id) const;

    std::vector<Binding> m_bindings;
};
