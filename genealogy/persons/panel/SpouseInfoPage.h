#pragma once

#include "InfoPage.h"
#include "RecordPage.h"

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The "配偶" page: the person's spouses in order, wives or, for a daughter,
// her husbands (适), and the fields of the one selected: role, surname and
// given name, origin ("某地某公之女"), birth, death and burial with their
// readings, and a note.  Enter in the list adds a spouse, Delete removes
// the selected one, Ctrl+Up and Ctrl+Down move it.  The first spouse is
// what the older spouse fields of the person's row hold.  Members are the
// selected spouse's fields in the code page.
class CSpouseInfoPage : public CInfoPage, public RecordPage {
    Q_OBJECT

public:
    static constexpr int IDD = 132;
    static constexpr int IDC_SPOUSE_BIRTH = 1008;
    static constexpr int IDC_SPOUSE_DEATH = 1009;
    static constexpr int IDC_SPOUSE_BURIAL = 1010;
    static constexpr int IDC_SPOUSE_ROLE = 1030;
    static constexpr int IDC_SPOUSE_SURNAME = 1031;
    static constexpr int IDC_SPOUSE_GIVEN_NAME = 1032;
    static constexpr int IDC_SPOUSE_ORIGIN = 1033;
    static constexpr int IDC_SPOUSE_NOTE = 1034;

    explicit CSpouseInfoPage(QWidget* parent = nullptr);

    void ShowRecord(const PersonRecord& record, const RecordContext& context) override;
    void CollectRecord(PersonRecord& record) override;
    // Husbands (适) for a daughter, wives otherwise: labels and suggestions.
    void ShowHusbands(bool husbands);

    // A new spouse after the last, selected, the focus on her role.
    void AddSpouse();
    // Removes the selected spouse; nothing when none is.
    void RemoveSelectedSpouse();
    void SelectSpouse(int index);
    // Moves the selected spouse `by` places up (negative) or down.
    void MoveSelectedSpouse(int by);
    // For each spouse shown, her index in the record shown last (none for
    // one added since), so that the children's mothers follow a reorder;
    // TakeSaved makes the spouses shown the record's.
    [[nodiscard]] const std::vector<std::optional<int>>& SpouseOrigins() const { return m_origins; }
    void TakeSaved();
    [[nodiscard]] QListWidget* SpouseList() const { return m_pList; }
    [[nodiscard]] QLabel* Heading() const { return m_pHeading; }
    // How a spouse is named in lists: her role and name, "原配 王氏".
    [[nodiscard]] static QString SpouseText(const PersonSpouse& spouse);

    CodePageText m_strRole;
    CodePageText m_strSurname;
    CodePageText m_strGivenName;
    CodePageText m_strOrigin;
    CodePageText m_strSpouseBirth;
    CodePageText m_strSpouseDeath;
    CodePageText m_strSpouseBurial;
    CodePageText m_strNote;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fields into the selected spouse, and back.
    void StoreSelected();
    void ShowSelected();
    void ShowList();
    struct FieldMember;
    static const FieldMember kFieldMembers[];

    QLabel* m_pHeading;
    QListWidget* m_pList;
    QComboBox* m_pRole;
    std::vector<QWidget*> m_fields; // closed while no spouse is selected
    std::vector<PersonSpouse> m_spouses;
    std::vector<std::optional<int>> m_origins;
    int m_selected = -1;
    bool m_husbands = false;
};
