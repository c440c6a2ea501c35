#include "InfoPage.h"

#include "CodePage.h"

#include <QLineEdit>
#include <QPlainTextEdit>

CInfoPage::CInfoPage(QWidget* parent) : QWidget(parent) {}

void CInfoPage::UpdateData(bool saveAndValidate) {
    for (const Binding& binding : m_bindings) {
        if (saveAndValidate)
            *binding.member = GetDlgItemText(binding.id);
        else
            SetDlgItemText(binding.id, *binding.member);
    }
}

const CInfoPage::Binding* CInfoPage::FindBinding(int id) const {
    for (const Binding& binding : m_bindings) {
        if (binding.id == id)
            return &binding;
    }
    return nullptr;
}

QWidget* CInfoPage::GetDlgItem(int id) const {
    const Binding* binding = FindBinding(id);
    return binding ? binding->edit : nullptr;
}

CodePageText* CInfoPage::BoundMember(int id) {
    const Binding* binding = FindBinding(id);
    return binding ? binding->member : nullptr;
}

const CodePageText* CInfoPage::BoundMember(int id) const {
    const Binding* binding = FindBinding(id);
    return binding ? binding->member : nullptr;
}

CodePageText CInfoPage::GetDlgItemText(int id) const {
    const QWidget* edit = GetDlgItem(id);
    if (const auto* line = qobject_cast<const QLineEdit*>(edit))
        return codepage::Encode(line->text());
    if (const auto* multi = qobject_cast<const QPlainTextEdit*>(edit))
        return codepage::Encode(multi->toPlainText());
    return {};
}

void CInfoPage::SetDlgItemText(int id, const CodePageText& text) {
    QWidget* edit = GetDlgItem(id);
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        line->setText(codepage::Decode(text));
        line->setCursorPosition(0);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(edit)) {
        multi->setPlainText(codepage::Decode(text));
    }
}

QWidget* CInfoPage::AddEdit(int id, CodePageText* member, bool enabled, bool multiLine) {
    QWidget* edit = nullptr;
    if (multiLine) {
        auto* multi = new QPlainTextEdit(this);
        multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit = multi;
    } else {
        edit = new QLineEdit(this);
    }
    edit->setObjectName(QStringLiteral("IDC_%1").arg(id));
    edit->setProperty("controlId", id);
    edit->setEnabled(enabled);
    if (!enabled)
        edit->setFocusPolicy(Qt::NoFocus);
    m_bindings.push_back({id, member, edit});
    return edit;
}
