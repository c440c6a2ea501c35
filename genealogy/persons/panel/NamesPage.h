#pragma once

#include "RecordPage.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class RecordTable;

// The "名号" page: sex, 字 and 号, further names, 排行 (derived from the
// order among brothers or sisters, or as typed), 房 (inherited from the
// nearest ancestor that sets one, or as typed), 居住地, 在世 (derived, or
// set), privacy, the generation's character of the 字辈诗, and, for a
// person standing at two places of the tree, how he stands in the other
// family, with the phrase this node says of it.
class CNamesPage : public QWidget, public RecordPage {
    Q_OBJECT

public:
    explicit CNamesPage(QWidget* parent = nullptr);

    void ShowRecord(const PersonRecord& record, const RecordContext& context) override;
    void CollectRecord(PersonRecord& record) override;
    // 在世 as the dates tell it; none when they cannot be read.
    void ShowDerivedLiving(std::optional<bool> living);
    // The character the genealogy's 字辈诗 gives the node's generation.
    void ShowGenerationCharacter();

    [[nodiscard]] PersonSex Sex() const;
    [[nodiscard]] QComboBox* SexBox() const { return m_pSex; }
    [[nodiscard]] QLineEdit* CourtesyName() const { return m_pCourtesy; }
    [[nodiscard]] QLineEdit* ArtName() const { return m_pArt; }
    [[nodiscard]] RecordTable* OtherNames() const { return m_pNames; }
    [[nodiscard]] QLineEdit* RankEdit() const { return m_pRank; }
    [[nodiscard]] QLabel* DerivedRank() const { return m_pDerivedRank; }
    [[nodiscard]] QLineEdit* BranchEdit() const { return m_pBranch; }
    [[nodiscard]] QLabel* InheritedBranchLabel() const { return m_pInheritedBranch; }
    [[nodiscard]] QLineEdit* Residence() const { return m_pResidence; }
    [[nodiscard]] QComboBox* LivingBox() const { return m_pLiving; }
    [[nodiscard]] QComboBox* PrivacyBox() const { return m_pPrivacy; }
    [[nodiscard]] QLabel* GenerationCharacterLabel() const { return m_pGenerationCharacter; }
    [[nodiscard]] QWidget* LineageBox() const { return m_pLineageBox; }
    [[nodiscard]] QComboBox* OtherNodeBox() const { return m_pOtherNode; }
    [[nodiscard]] QComboBox* LineageKindBox() const { return m_pLineageKind; }
    [[nodiscard]] QComboBox* LineageSideBox() const { return m_pLineageSide; }
    [[nodiscard]] QLabel* LineagePhraseLabel() const { return m_pLineagePhrase; }

signals:
    // The user chose another sex: the spouse page names husbands or wives.
    void SexChanged(PersonSex sex);

private:
    void ShowDerivedRank();
    void ShowInheritedBranch();
    void ShowBranchSource();
    void ShowLineageChoices();
    void ShowLineageOfOtherNode();
    void TakeLineageChoice();
    [[nodiscard]] QString OtherNodeKey() const;

    QComboBox* m_pSex;
    QComboBox* m_pLiving;
    QComboBox* m_pPrivacy;
    QLineEdit* m_pCourtesy;
    QLineEdit* m_pArt;
    QLineEdit* m_pRank;
    QLabel* m_pDerivedRank;
    QLineEdit* m_pBranch;
    QLabel* m_pInheritedBranch;
    QLineEdit* m_pResidence;
    QLabel* m_pGenerationCharacter;
    RecordTable* m_pNames;
    QWidget* m_pLineageBox;
    QComboBox* m_pOtherNode;
    QComboBox* m_pLineageKind;
    QComboBox* m_pLineageSide;
    QLabel* m_pLineagePhrase;

    RecordContext m_context;
    QString m_inheritedBranch; // what the ancestors give, shown while none is set here
    std::vector<PersonLineage> m_lineage;
    bool m_showing = false; // the fields are being filled, not edited
};
