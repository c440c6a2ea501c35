#pragma once

#include "RecordPage.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QTreeWidget;

// The "子女" page: the node's children grouped by their mother among the
// person's wives (未详 for those of no known mother), and the mother of the
// child selected, which the user may choose.  A woman's children are
// listed without mothers.
class CChildrenPage : public QWidget, public RecordPage {
    Q_OBJECT

public:
    explicit CChildrenPage(QWidget* parent = nullptr);

    // The children as their records say now, under the wives of `record`.
    void ShowRecord(const PersonRecord& record, const RecordContext& context) override;
    // Nothing of the person's own record is edited here.
    void CollectRecord(PersonRecord& record) override;

    [[nodiscard]] QTreeWidget* Groups() const { return m_pGroups; }
    [[nodiscard]] QComboBox* MotherBox() const { return m_pMother; }
    // Selects the child carrying `personId` in the list; false when none does.
    bool SelectChild(qint32 personId);

signals:
    // The user chose `mother` (an index of the person's spouses, none for
    // 未详) for the child `childId`.
    void MotherChosen(qint32 childId, std::optional<int> mother);

private:
    void ShowMotherOfSelected();
    [[nodiscard]] qint32 SelectedChild() const;

    QTreeWidget* m_pGroups;
    QComboBox* m_pMother;
    QLabel* m_pNote;
    std::vector<PersonSpouse> m_spouses;
    bool m_showing = false;
};
