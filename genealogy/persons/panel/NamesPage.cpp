/*
 * Fills the fields of the names page from a person record, and reads them back into one when the
 * panel saves. Beside what the user can set, it shows what the tree gives: rank among siblings,
 * inherited branch, generation character. ShowRecord stores the context first, because the derived
 * labels and the lineage part read the node, root and genealogy from it. Lineage edits collect in
 * m_lineage and reach the record through CollectRecord. While m_showing is set, changes of the
 * combo boxes count as filling, not as the user's edits.
 */
#include "NamesPage.h"

#include "CodePage.h"
#include "FamilyTreeModel.h"
#include "Genealogy.h"
#include "GenerationPoem.h"
#include "InheritedBranch.h"
#include "LineagePhrase.h"
#include "NodeKey.h"
#include "RecordTable.h"
#include "SiblingRank.h"
#include "TreeNodeKeys.h"
#include "TreeQueries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// A position in this array is the index in the sex box: the constructor adds the items in this
// order, and Sex() and ShowRecord translate with it. A new entry also needs the clamp to 0..2 in
// Sex() widened; kPrivacies works the same way with CollectRecord.
constexpr PersonSex kSexes[] = {PersonSex::Male, PersonSex::Female, PersonSex::Unknown};
constexpr PersonPrivacy kPrivacies[] = {PersonPrivacy::Public, PersonPrivacy::Clan,
                                        PersonPrivacy::Private};
// These values are item indexes of the living box and of the lineage side box, so they must keep
// the order in which the constructor adds the texts.
enum LivingChoice { kDerived, kLiving, kDead };
enum LineageSide { kBirthHere, kOtherFamilyHere };

// A missing genealogy or a record that does not read yields an empty record, so the search through
// the ancestors needs no error path of its own.
PersonRecord RecordOf(Genealogy* genealogy, qint32 personId) {
    return genealogy ? genealogy->PersonRecordOf(personId).value_or(PersonRecord{})
                     : PersonRecord{};
}

} // namespace

CNamesPage::CNamesPage(QWidget* parent)
    : QWidget(parent), m_pSex(new QComboBox(this)), m_pLiving(new QComboBox(this)),
      m_pPrivacy(new QComboBox(this)), m_pCourtesy(new QLineEdit(this)),
      m_pArt(new QLineEdit(this)), m_pRank(new QLineEdit(this)), m_pDerivedRank(new QLabel(this)),
      m_pBranch(new QLineEdit(this)), m_pInheritedBranch(new QLabel(this)),
      m_pResidence(new QLineEdit(this)), m_pGenerationCharacter(new QLabel(this)),
      m_pNames(new RecordTable({QStringLiteral("类别"), QStringLiteral("名")}, this)),
      m_pLineageBox(new QWidget(this)), m_pOtherNode(new QComboBox(m_pLineageBox)),
      m_pLineageKind(new QComboBox(m_pLineageBox)), m_pLineageSide(new QComboBox(m_pLineageBox)),
      m_pLineagePhrase(new QLabel(m_pLineageBox)) {
    for (PersonSex sex : kSexes)
        m_pSex->addItem(sex == PersonSex::Unknown ? QStringLiteral("不详") : SexText(sex));
    m_pLiving->addItems({QStringLiteral("推定"), QStringLiteral("在世"), QStringLiteral("已故")});
    for (PersonPrivacy privacy : kPrivacies)
        m_pPrivacy->addItem(PrivacyText(privacy));
    m_pRank->setPlaceholderText(QStringLiteral("不填则按次序"));
    m_pBranch->setPlaceholderText(QStringLiteral("不填则承祖上"));
    m_pNames->SetSuggestions(0, {QStringLiteral("讳"), QStringLiteral("别名"),
                                 QStringLiteral("乳名"), QStringLiteral("谥号")});
    m_pNames->setObjectName(QStringLiteral("OTHER_NAMES"));
    // Index 0 stands for no relation and the kinds start at 1; TakeLineageChoice and
    // ShowLineageOfOtherNode both depend on that.
    m_pLineageKind->addItem(QStringLiteral("无"));
    m_pLineageKind->addItems(LineageKinds());
    m_pLineageSide->addItems({QStringLiteral("此处为本生之家"), QStringLiteral("此处为所入之家")});
    m_pLineagePhrase->setObjectName(QStringLiteral("LINEAGE_PHRASE"));

    auto label = [this](const char* text, QWidget* buddy) {
        auto* shown = new QLabel(QString::fromUtf8(text), this);
        shown->setBuddy(buddy);
        return shown;
    };
    // Created in the order Tab walks them.
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("性别", m_pSex), 0, 0);
    grid->addWidget(m_pSex, 0, 1);
    grid->addWidget(label("在世", m_pLiving), 0, 2);
    grid->addWidget(m_pLiving, 0, 3);
    grid->addWidget(label("字", m_pCourtesy), 1, 0);
    grid->addWidget(m_pCourtesy, 1, 1);
    grid->addWidget(label("号", m_pArt), 1, 2);
    grid->addWidget(m_pArt, 1, 3);
    grid->addWidget(label("排行", m_pRank), 2, 0);
    grid->addWidget(m_pRank, 2, 1);
    grid->addWidget(m_pDerivedRank, 2, 2, 1, 2);
    grid->addWidget(label("房", m_pBranch), 3, 0);
    grid->addWidget(m_pBranch, 3, 1);
    grid->addWidget(m_pInheritedBranch, 3, 2, 1, 2);
    grid->addWidget(label("居住地", m_pResidence), 4, 0);
    grid->addWidget(m_pResidence, 4, 1, 1, 3);
    grid->addWidget(label("公开范围", m_pPrivacy), 5, 0);
    grid->addWidget(m_pPrivacy, 5, 1);
    grid->addWidget(m_pGenerationCharacter, 5, 2, 1, 2);
    grid->addWidget(label("其他名号", m_pNames), 6, 0);
    grid->addWidget(m_pNames, 6, 1, 1, 3);
    grid->addLayout(m_pNames->MakeButtons(), 7, 1, 1, 3);
    auto* lineage = new QGridLayout(m_pLineageBox);
    lineage->setContentsMargins(0, 0, 0, 0);
    lineage->addWidget(new QLabel(QStringLiteral("另见于"), m_pLineageBox), 0, 0);
    lineage->addWidget(m_pOtherNode, 0, 1, 1, 2);
    auto* kindLabel = new QLabel(QStringLiteral("关系"), m_pLineageBox);
    kindLabel->setBuddy(m_pLineageKind);
    lineage->addWidget(kindLabel, 1, 0);
    lineage->addWidget(m_pLineageKind, 1, 1);
    lineage->addWidget(m_pLineageSide, 1, 2);
    lineage->addWidget(m_pLineagePhrase, 2, 1, 1, 2);
    lineage->setColumnStretch(2, 1);
    grid->addWidget(m_pLineageBox, 8, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(6, 1);
    // Stays hidden until ShowLineageChoices finds a second node of the same person.
    m_pLineageBox->hide();
    // Tab walks the fields as they are laid out, row by row.
    QWidget* const order[] = {m_pSex,   m_pLiving,    m_pCourtesy,    m_pArt,
                              m_pRank,  m_pBranch,    m_pResidence,   m_pPrivacy,
                              m_pNames, m_pOtherNode, m_pLineageKind, m_pLineageSide};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // textChanged also fires for setText, so the inherited text comes and goes both while typing
    // and while a record is being shown.
    connect(m_pBranch, &QLineEdit::textChanged, this, [this] { ShowBranchSource(); });
    // Filling the box must not announce a new sex. ShowRecord calls ShowDerivedRank itself once
    // all fields are set, so returning early loses nothing.
    connect(m_pSex, &QComboBox::currentIndexChanged, this, [this] {
        if (m_showing)
            return;
        ShowDerivedRank();
        emit SexChanged(Sex());
    });
    // Has no m_showing check: looking at another node just displays the stored choice, and
    // ShowLineageOfOtherNode sets the flag itself.
    connect(m_pOtherNode, &QComboBox::currentIndexChanged, this,
            [this] { ShowLineageOfOtherNode(); });
    for (QComboBox* box : {m_pLineageKind, m_pLineageSide})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { TakeLineageChoice(); });
}

// The clamp turns the index -1 of a box without selection into 0, which reads as male, and keeps
// the array access in range.
PersonSex CNamesPage::Sex() const {
    return kSexes[std::clamp(m_pSex->currentIndex(), 0, 2)];
}

// Fills the fields first and the derived labels after them, since the rank depends on the sex box
// and the branch label on the branch field. The context is kept for later refreshes, so its node
// and root must stay valid as long as this page shows them.
void CNamesPage::ShowRecord(const PersonRecord& record, const RecordContext& context) {
    const QScopedValueRollback showing(m_showing, true);
    m_context = context;
    m_pSex->setCurrentIndex(static_cast<int>(
        std::find(std::begin(kSexes), std::end(kSexes), record.sex) - std::begin(kSexes)));
    // living has three states: no value selects the derived item, true selects living and false
    // selects dead. The outer test asks whether a value exists, the dereference what it is.
    m_pLiving->setCurrentIndex(!record.living ? kDerived : *record.living ? kLiving : kDead);
    m_pPrivacy->setCurrentIndex(
        static_cast<int>(std::find(std::begin(kPrivacies), std::end(kPrivacies), record.privacy) -
                         std::begin(kPrivacies)));
    m_pCourtesy->setText(record.courtesyName);
    m_pArt->setText(record.artName);
    m_pRank->setText(record.rank);
    m_pBranch->setText(record.branch);
    m_pResidence->setText(record.residence);
    std::vector<QStringList> names;
    for (const PersonName& name : record.otherNames)
        names.push_back({name.kind, name.text});
    m_pNames->SetRows(names);
    m_lineage = record.lineage;
    ShowDerivedRank();
    ShowInheritedBranch();
    ShowGenerationCharacter();
    ShowLineageChoices();
}

// Overwrites the fields this page edits and leaves the others of the record as they came in, so
// the panel can pass one record through several pages in turn.
void CNamesPage::CollectRecord(PersonRecord& record) {
    record.sex = Sex();
    const int living = m_pLiving->currentIndex();
    record.living = living == kDerived ? std::nullopt : std::optional<bool>(living == kLiving);
    record.privacy = kPrivacies[std::clamp(m_pPrivacy->currentIndex(), 0, 2)];
    record.courtesyName = m_pCourtesy->text();
    record.artName = m_pArt->text();
    record.rank = m_pRank->text();
    record.branch = m_pBranch->text();
    record.residence = m_pResidence->text();
    record.otherNames.clear();
    for (const QStringList& row : m_pNames->Rows()) {
        // A row with both cells empty is dropped; one with just a kind or just a name is kept.
        if (!row[0].isEmpty() || !row[1].isEmpty())
            record.otherNames.push_back({row[0], row[1]});
    }
    record.lineage = m_lineage;
}

// Only the text of the first item changes, not the selection, so a status the user set stays
// chosen while the dates are being typed.
void CNamesPage::ShowDerivedLiving(std::optional<bool> living) {
    m_pLiving->setItemText(kDerived, !living   ? QStringLiteral("推定")
                                     : *living ? QStringLiteral("推定：在世")
                                               : QStringLiteral("推定：已故"));
}

// Ranks the node by the sexes of its siblings, using the sex box for the shown person so that the
// label follows a choice not yet saved.
void CNamesPage::ShowDerivedRank() {
    Genealogy* genealogy = m_context.genealogy;
    const TreeNode* node = m_context.node;
    if (!genealogy || !node) {
        m_pDerivedRank->clear();
        return;
    }
    const PersonRecordStore::Sexes others = genealogy->OtherSexes();
    const qint32 shown = node->personId;
    const PersonSex own = Sex(); // as chosen here, saved or not
    const QString rank = SiblingRank(node, [&](qint32 personId) {
        if (personId == shown)
            return own;
        const auto found = others.find(personId);
        // A person without an entry in the map counts as male, so the map need not name everybody.
        return found == others.end() ? PersonSex::Male : found->second;
    });
    m_pDerivedRank->setText(rank.isEmpty() ? QString() : QStringLiteral("按次序：") + rank);
}

// Looks up the nearest branch above the node and keeps the finished sentence in m_inheritedBranch,
// so that typing in the branch field can hide and restore it without walking the ancestors again.
void CNamesPage::ShowInheritedBranch() {
    Genealogy* genealogy = m_context.genealogy;
    const std::optional<InheritedBranch> inherited = BranchInherited(
        m_context.node, [genealogy](qint32 personId) { return RecordOf(genealogy, personId); });
    m_inheritedBranch =
        inherited ? QStringLiteral("承自%1：%2")
                        .arg(codepage::Decode(inherited->ancestor->Label()), inherited->branch)
                  : QStringLiteral("祖上未分房");
    // Setting the branch field in ShowRecord may already have refreshed the label with the
    // previous person's sentence; this call replaces it.
    ShowBranchSource();
}

void CNamesPage::ShowBranchSource() {
    // A branch set here stands instead of the ancestors'.
    m_pInheritedBranch->setText(m_pBranch->text().trimmed().isEmpty() ? m_inheritedBranch
                                                                      : QString());
}

// Distinguishes three cases: no node or no poem, a poem that gives a character for this
// generation, and one that gives none. At level 12 the last two read 第12世字辈 with the character, or
// 字辈诗未及第12世.
void CNamesPage::ShowGenerationCharacter() {
    Genealogy* genealogy = m_context.genealogy;
    const std::optional<GenealogyRecord> genealogyRecord =
        genealogy ? genealogy->GenealogyRecordOf() : std::nullopt;
    if (!m_context.node || !genealogyRecord ||
        genealogyRecord->generationPoem.trimmed().isEmpty()) {
        m_pGenerationCharacter->setText(QStringLiteral("未录字辈诗"));
        return;
    }
    const int generation = FamilyTreeModel::GetLevel(m_context.node);
    const std::optional<QString> character = GenerationCharacter(*genealogyRecord, generation);
    m_pGenerationCharacter->setText(
        character ? QStringLiteral("第%1世字辈：%2").arg(generation).arg(*character)
                  : QStringLiteral("字辈诗未及第%1世").arg(generation));
}

// Offers the other places where this person stands in the tree, and hides the whole lineage part
// when there are none. The flag is set because refilling the box changes its current index several
// times.
void CNamesPage::ShowLineageChoices() {
    const QScopedValueRollback showing(m_showing, true);
    m_pOtherNode->clear();
    const TreeNode* node = m_context.node;
    if (node) {
        const std::vector<TreeNode*> nodes = NodesOfPerson(m_context.root, node->personId);
        for (size_t i = 0; i < nodes.size(); ++i) {
            // The shown node is skipped but still counted, because the key carries the position
            // among all nodes of the person. With three nodes and the second one shown, the
            // entries get the numbers 1 and 3.
            if (nodes[i] != node)
                m_pOtherNode->addItem(codepage::Decode(AncestorLine(nodes[i])),
                                      NodeKey(node->personId, static_cast<int>(i) + 1));
        }
    }
    m_pLineageBox->setVisible(m_pOtherNode->count() > 0);
    ShowLineageOfOtherNode();
}

QString CNamesPage::OtherNodeKey() const {
    return m_pOtherNode->currentData().toString();
}

// Shows what m_lineage says of the shown node and the one chosen in the box. Setting the boxes
// would otherwise run TakeLineageChoice and write a half-set choice back. Nested in
// ShowLineageChoices, the rollback restores true, so the outer guard holds.
void CNamesPage::ShowLineageOfOtherNode() {
    const QScopedValueRollback showing(m_showing, true);
    const QString there = OtherNodeKey();
    const std::optional<LineageChoice> choice =
        there.isEmpty()
            ? std::nullopt
            : LineageOfPair(m_lineage, NodeKeyOf(m_context.root, m_context.node), there);
    // findText gives -1 for a kind the box does not offer; it is then shown as index 0, no
    // relation, while m_lineage itself stays unchanged.
    m_pLineageKind->setCurrentIndex(choice ? std::max(0, m_pLineageKind->findText(choice->kind))
                                           : 0);
    m_pLineageSide->setCurrentIndex(choice && !choice->hereIsBirth ? kOtherFamilyHere : kBirthHere);
    // Without a relation there is no side to choose, so the side box opens only after a kind has
    // been picked.
    m_pLineageSide->setEnabled(choice.has_value());
    m_pLineagePhrase->setText(LineagePhrase(m_context.root, m_context.node, m_lineage));
}

// Turns the user's choice of kind and side into an entry of m_lineage for this pair of nodes.
// Nothing is saved here; the next CollectRecord hands the list on.
void CNamesPage::TakeLineageChoice() {
    const QString there = OtherNodeKey();
    if (m_showing || there.isEmpty())
        return;
    std::optional<LineageChoice> choice;
    // Index 0 leaves the choice empty, which says that the pair has no relation.
    if (m_pLineageKind->currentIndex() > 0)
        choice = LineageChoice{m_pLineageKind->currentText(),
                               m_pLineageSide->currentIndex() == kBirthHere};
    m_lineage = WithLineageOfPair(std::move(m_lineage), NodeKeyOf(m_context.root, m_context.node),
                                  there, choice);
    // Reads the stored result back, which enables or disables the side box and renews the phrase.
    ShowLineageOfOtherNode();
}
