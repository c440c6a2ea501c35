/*
 * Keeps three radio buttons and an edit box in step with a DelimiterPanelModel. Clicks and filter
 * changes go to the model first, then Show copies its state back to the widgets. Typed text goes
 * the other way only: the box is filled once, in the constructor, and afterwards just reports to
 * the model.
 */
#include "DelimiterPanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

using Choice = DelimiterPanelModel::Choice;

DelimiterPanel::DelimiterPanel(QByteArray& delimiter, int delimitedFilter, QWidget* parent)
    : QWidget(parent), m_model(delimiter, delimitedFilter),
      m_group(new QGroupBox(QStringLiteral("分隔符（用于 *.csv 文件）"), this)),
      m_buttons{new QRadioButton(QStringLiteral("制表符"), m_group),
                new QRadioButton(QStringLiteral("逗号"), m_group),
                new QRadioButton(QStringLiteral("其它（输入字符）"), m_group)},
      m_edit(new QLineEdit(this)) {
    m_edit->setMaxLength(1);
    // Filled before textChanged is connected, so the opening text is not reported as typing.
    m_edit->setText(m_model.EditText());
    auto* row = new QHBoxLayout(m_group);
    for (QRadioButton* button : m_buttons)
        row->addWidget(button);
    // The edit box is no child of the group box: it is enabled on its own.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_group, 1);
    layout->addWidget(m_edit);
    for (Choice choice : {Choice::Tab, Choice::Comma, Choice::Other})
        connect(Button(choice), &QRadioButton::clicked, this, [this, choice] { Clicked(choice); });
    connect(m_edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model.EditTextChanged(text); });
    Show();
}

QRadioButton* DelimiterPanel::Button(Choice choice) const {
    // The enum's order must match that of m_buttons: Tab 0, Comma 1, Other 2.
    return m_buttons[static_cast<int>(choice)];
}

void DelimiterPanel::FileTypeChanged(int filterIndex) {
    m_model.FileTypeChanged(filterIndex);
    Show();
}

void DelimiterPanel::Confirmed() {
    m_model.Confirmed();
}

void DelimiterPanel::Clicked(Choice choice) {
    m_model.ButtonClicked(choice);
    Show();
}

void DelimiterPanel::Show() {
    m_group->setEnabled(m_model.GroupEnabled());
    for (Choice choice : {Choice::Tab, Choice::Comma, Choice::Other}) {
        QRadioButton* button = Button(choice);
        button->setEnabled(m_model.GroupEnabled());
        const QSignalBlocker blocker(button);
        // Sibling radio buttons exclude each other, and Qt ignores unchecking the checked one.
        // From Comma to Other, false on Comma does nothing; true on Other then clears it.
        button->setChecked(m_model.Checked() == choice);
    }
    m_edit->setEnabled(m_model.EditEnabled());
}
