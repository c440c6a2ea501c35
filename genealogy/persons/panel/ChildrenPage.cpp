/*
 * Shows a node's children in a two-level tree, a heading for each group and a row below it for
 * each child, with a combo box for the selected child's mother. ShowRecord rebuilds both and keeps
 * the selection where it can; each change of the current row then brings the box into line. A
 * choice in the box is not stored here: it leaves as MotherChosen, and the groups change only when
 * ShowRecord runs again. m_showing is set while the page fills its own controls, so that this is
 * not taken for a choice.
 */
#include "ChildrenPage.h"

#include "ChildrenByMother.h"
#include "CodePage.h"
#include "Genealogy.h"
#include "SpouseInfoPage.h"
#include "TreeNode.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace {

constexpr int kPersonIdRole = Qt::UserRole;
constexpr int kMotherRole = Qt::UserRole + 1; // -1: 未详

} // namespace

CChildrenPage::CChildrenPage(QWidget* parent)
    : QWidget(parent), m_pGroups(new QTreeWidget(this)), m_pMother(new QComboBox(this)),
      m_pNote(new QLabel(this)) {
    m_pGroups->setObjectName(QStringLiteral("CHILDREN_BY_MOTHER"));
    m_pGroups->setHeaderHidden(true);
    m_pGroups->setRootIsDecorated(false);
    m_pGroups->setItemsExpandable(false);
    m_pNote->setWordWrap(true);
    auto* motherLabel = new QLabel(QStringLiteral("生母"), this);
    motherLabel->setBuddy(m_pMother);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_pGroups, 0, 0, 1, 2);
    grid->addWidget(motherLabel, 1, 0);
    grid->addWidget(m_pMother, 1, 1);
    grid->addWidget(m_pNote, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    connect(m_pGroups, &QTreeWidget::currentItemChanged, this, [this] { ShowMotherOfSelected(); });
    // A heading or an empty selection gives child 0, for which a choice of mother has no meaning.
    connect(m_pMother, &QComboBox::activated, this, [this](int index) {
        const qint32 child = SelectedChild();
        if (m_showing || child == 0)
            return;
        // Here 0 is a real mother, the first spouse; only the -1 of 未详 becomes an empty optional.
        const int mother = m_pMother->itemData(index).toInt();
        emit MotherChosen(child, mother < 0 ? std::nullopt : std::optional<int>(mother));
    });
}

void CChildrenPage::ShowRecord(const PersonRecord& record, const RecordContext& context) {
    const QScopedValueRollback showing(m_showing, true);
    // Read before clear(), which destroys the row that holds the id.
    const qint32 selected = SelectedChild();
    m_pGroups->clear();
    m_pMother->clear();
    const bool mothers = record.sex != PersonSex::Female;
    m_spouses = mothers ? record.spouses : std::vector<PersonSpouse>{};
    // The item data is the spouse's index, so with two wives the box holds 0, 1 and then -1 for
    // 未详.
    for (size_t i = 0; i < m_spouses.size(); ++i)
        m_pMother->addItem(CSpouseInfoPage::SpouseText(m_spouses[i]), static_cast<int>(i));
    m_pMother->addItem(QStringLiteral("未详"), -1);
    Genealogy* genealogy = context.genealogy;
    // Without a genealogy, or for an id that has no record, the lookup yields an empty record, so
    // the grouping always gets an answer.
    const RecordLookup recordOf = [genealogy](qint32 personId) {
        return genealogy ? genealogy->PersonRecordOf(personId).value_or(PersonRecord{})
                         : PersonRecord{};
    };
    for (const MotherGroup& group :
         ChildrenByMother(context.node, static_cast<int>(m_spouses.size()), recordOf)) {
        auto* heading = new QTreeWidgetItem(m_pGroups);
        heading->setText(0, group.mother ? CSpouseInfoPage::SpouseText(m_spouses[*group.mother]) +
                                               (mothers ? QStringLiteral("所出") : QString())
                                         : QStringLiteral("生母未详"));
        heading->setFlags(Qt::ItemIsEnabled);
        for (const TreeNode* child : group.children) {
            auto* item = new QTreeWidgetItem(heading);
            item->setText(0, codepage::Decode(child->Label()));
            item->setData(0, kPersonIdRole, child->personId);
            item->setData(0, kMotherRole, group.mother.value_or(-1));
        }
    }
    // New headings start collapsed and the user cannot expand them, so without this their children
    // would stay unseen.
    m_pGroups->expandAll();
    m_pNote->setText(!mothers ? QStringLiteral("女儿的子女不记生母。")
                     : m_pGroups->topLevelItemCount() == 0
                         ? QStringLiteral("此处没有子女。")
                         : QStringLiteral("选定子女，在“生母”中选择其母。"));
    // Not closed on the way: a combo box closed while it has the focus
    // would hand the focus on, away from where the user chose.
    if (!SelectChild(selected) && m_pGroups->topLevelItemCount() > 0)
        m_pGroups->setCurrentItem(m_pGroups->topLevelItem(0)->child(0));
    // Needed even when the current row did not change, as with no children at all: the box must
    // then be disabled.
    ShowMotherOfSelected();
}

// The record is left as it is, because a chosen mother belongs to the child and has already gone
// out through MotherChosen.
void CChildrenPage::CollectRecord(PersonRecord& /*record*/) {}

bool CChildrenPage::SelectChild(qint32 personId) {
    // Id 0 stands for no child, so the search does not start for it.
    for (int i = 0; personId != 0 && i < m_pGroups->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* heading = m_pGroups->topLevelItem(i);
        for (int j = 0; j < heading->childCount(); ++j) {
            if (heading->child(j)->data(0, kPersonIdRole).toInt() == personId) {
                m_pGroups->setCurrentItem(heading->child(j));
                return true;
            }
        }
    }
    return false;
}

qint32 CChildrenPage::SelectedChild() const {
    const QTreeWidgetItem* item = m_pGroups->currentItem();
    // Headings carry no id; their empty data converts to 0, the same answer as for no current row.
    return item ? item->data(0, kPersonIdRole).toInt() : 0;
}

void CChildrenPage::ShowMotherOfSelected() {
    const QScopedValueRollback showing(m_showing, true);
    const QTreeWidgetItem* item = m_pGroups->currentItem();
    // Without spouses 未详 would be the only entry, so the box is disabled then too.
    const bool child = item && item->parent() && !m_spouses.empty();
    m_pMother->setEnabled(child);
    if (child)
        m_pMother->setCurrentIndex(m_pMother->findData(item->data(0, kMotherRole)));
}
