#pragma once

#include "CodePageText.h"

#include <QByteArray>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class RecordDates;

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

    // How the dates are read; null (the start) shows no meanings.  It must
    // outlive the page or be unset first.
    void SetRecordDates(const RecordDates* dates);
    // The label beside date control `id` telling what its text means; null
    // for a control without one.
    [[nodiscard]] QLabel* DateMeaning(int id) const;
    // The label of the age at death; null on a page without one.
    [[nodiscard]] QLabel* AgeAtDeath() const { return m_pAge; }

protected:
    // Makes control `id` bound to `member`: a single-line edit, or a
    // multi-line one when `multiLine`; a disabled one takes no focus.
    QWidget* AddEdit(int id, CodePageText* member, bool enabled = true, bool multiLine = false);
    // Makes control `id` bound to `member`: the text field of an editable
    // combo box offering `suggestions`, which any text typed may replace.
    QComboBox* AddSuggestingEdit(int id, CodePageText* member, const QStringList& suggestions);
    // A label beside the date control `id` (added before) showing what the
    // text typed means, or in a warning colour why it names no day.  When
    // the field `mayHoldPlace` rather than a date (卒葬), a text that reads
    // as no date shows nothing.
    QLabel* AddDateMeaning(int id, bool mayHoldPlace = false);
    // A label showing "享年N岁" while both date controls mean days or years.
    QLabel* AddAgeAtDeath(int birthId, int deathId);

private:
    struct Binding {
        int id;
        CodePageText* member;
        QWidget* edit;
    };
    struct Meaning {
        int id;
        QLabel* label;
        bool mayHoldPlace;
    };
    [[nodiscard]] const Binding* FindBinding(int id) const;
    void ShowMeanings();

    std::vector<Binding> m_bindings;
    std::vector<Meaning> m_meanings;
    const RecordDates* m_pDates = nullptr;
    QLabel* m_pAge = nullptr;
    int m_nBirthId = 0;
    int m_nDeathId = 0;
};
