/*
 * Ties edits to code-page members by control id and keeps date readings current beside them. A
 * derived page adds its edits first, each recorded with its id and member in m_bindings;
 * UpdateData then copies all of them in one direction or the other. The date labels follow the
 * text in the edits, not the members, so a reading changes while the user types and before
 * anything is saved. Members are held by pointer and must live as long as the page uses them.
 */
#include "InfoPage.h"

#include "CodePage.h"
#include "RecordDates.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSizePolicy>

CInfoPage::CInfoPage(QWidget* parent) : QWidget(parent) {}

// True reads the edits into the members; false writes the members to the edits and so discards
// text typed since the last read.
void CInfoPage::UpdateData(bool saveAndValidate) {
    for (const Binding& binding : m_bindings) {
        if (saveAndValidate)
            *binding.member = GetDlgItemText(binding.id);
        else
            SetDlgItemText(binding.id, *binding.member);
    }
}

// The result points into m_bindings, so it should be used before another control is added. An
// unknown id gives null, which the callers turn into null or empty text.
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
    // qobject_cast accepts null, so an unknown id falls through to the empty text.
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
        // setText leaves the cursor at the end, which would scroll the beginning of a long text
        // out of view.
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
    // Keeps the field out of reach of Tab and mouse focus even if it is enabled later.
    if (!enabled)
        edit->setFocusPolicy(Qt::NoFocus);
    m_bindings.push_back({id, member, edit});
    return edit;
}

QComboBox* CInfoPage::AddSuggestingEdit(int id, CodePageText* member,
                                        const QStringList& suggestions) {
    auto* combo = new QComboBox(this);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(suggestions);
    combo->setObjectName(QStringLiteral("IDC_%1_BOX").arg(id));
    // The box's inner line edit is bound, not the box, so reading and writing work as for a plain
    // edit. The box itself is returned for the layout.
    QLineEdit* edit = combo->lineEdit();
    edit->setObjectName(QStringLiteral("IDC_%1").arg(id));
    edit->setProperty("controlId", id);
    m_bindings.push_back({id, member, edit});
    return combo;
}

void CInfoPage::SetRecordDates(const RecordDates* dates) {
    m_pDates = dates;
    ShowMeanings();
}

QLabel* CInfoPage::DateMeaning(int id) const {
    for (const Meaning& meaning : m_meanings) {
        if (meaning.id == id)
            return meaning.label;
    }
    return nullptr;
}

QLabel* CInfoPage::AddDateMeaning(int id, bool mayHoldPlace) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("MEANING_%1").arg(id));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long reason must not push the fields aside as it is typed: it is
    // cut at the page's edge, and told whole by the tooltip.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_meanings.push_back({id, label, mayHoldPlace});
    // The edit must already be bound under this id, or no connection is made and the label does
    // not follow typing. A multi-line edit is not followed either.
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id)))
        connect(edit, &QLineEdit::textChanged, this, [this] { ShowMeanings(); });
    return label;
}

// The age is renewed by ShowMeanings, which typing sets off only in edits that have a meaning
// label, so both ids need one.
QLabel* CInfoPage::AddAgeAtDeath(int birthId, int deathId) {
    m_pAge = new QLabel(this);
    m_pAge->setObjectName(QStringLiteral("AGE_AT_DEATH"));
    m_nBirthId = birthId;
    m_nDeathId = deathId;
    return m_pAge;
}

void CInfoPage::ShowMeanings() {
    // A few dates a page: each is read anew as any of them changes.
    const auto read = [this](int id) {
        return m_pDates ? m_pDates->Read(GetDlgItemText(id)) : RecordDate{};
    };
    for (const Meaning& meaning : m_meanings) {
        const RecordDate date = read(meaning.id);
        // When a burial text comes back Unread, mayHoldPlace keeps its label empty, while the same
        // result for a birth shows the reason in red. A Refused text is shown in both cases.
        const bool shown = date.IsKnown() || date.kind == RecordDate::Kind::Refused ||
                           (date.kind == RecordDate::Kind::Unread && !meaning.mayHoldPlace);
        meaning.label->setText(shown ? date.meaning : QString());
        meaning.label->setToolTip(meaning.label->text());
        // A text that names no day is told in red, whatever the style.
        QPalette palette = this->palette();
        if (!date.IsKnown())
            palette.setColor(QPalette::WindowText, QColor(0xC0, 0x20, 0x20));
        meaning.label->setPalette(palette);
        // False for an empty label, although its palette has been turned red as well.
        meaning.label->setProperty("warning", shown && !date.IsKnown());
    }
    // m_pAge is null on a page that never called AddAgeAtDeath. Both dates are read again from the
    // edits, so the age matches the text now shown.
    if (m_pAge)
        m_pAge->setText(RecordDate::AgeAtDeath(read(m_nBirthId), read(m_nDeathId)));
}
