#pragma once

#include "RecordPage.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;
class QSpinBox;
class RecordTable;

// The "出处" page: where the person's facts come from, each a source of the
// genealogy's list with its 卷/页 and a note, and a way to add a source to
// that list (title and note, such as 旧谱 with its edition year).  Below
// them, the genealogy's 字辈诗 and the generation of its first character.
class CCitationsPage : public QWidget, public RecordPage {
    Q_OBJECT

public:
    enum Column { kSource, kPage, kNote };

    explicit CCitationsPage(QWidget* parent = nullptr);

    // The citations, with the genealogy's sources to choose from.
    void ShowRecord(const PersonRecord& record, const RecordContext& context) override;
    void CollectRecord(PersonRecord& record) override;
    // The genealogy's list of sources offered, the citations kept, and its
    // 字辈诗.
    void ShowGenealogy(const GenealogyRecord& genealogy);

    [[nodiscard]] RecordTable* Citations() const { return m_pCitations; }
    [[nodiscard]] QLineEdit* NewSourceTitle() const { return m_pTitle; }
    [[nodiscard]] QLineEdit* NewSourceNote() const { return m_pNote; }
    [[nodiscard]] QPushButton* AddSourceButton() const { return m_pAdd; }
    [[nodiscard]] QLineEdit* GenerationPoem() const { return m_pPoem; }
    [[nodiscard]] QSpinBox* PoemStart() const { return m_pPoemStart; }
    [[nodiscard]] QPushButton* SavePoemButton() const { return m_pSavePoem; }

signals:
    // The user asked to add a source of this title and note to the genealogy.
    void SourceAdded(const QString& title, const QString& note);
    // The user asked to keep this 字辈诗, its first character naming
    // generation `poemStart`.
    void GenerationPoemChanged(const QString& poem, int poemStart);

private:
    void AskToAddSource();
    void ShowSources(const std::vector<GenealogySource>& sources);
    // The rows of `citations`, each source named by its title.
    void ShowCitations(const std::vector<PersonCitation>& citations);
    [[nodiscard]] QString TitleOf(qint32 sourceId) const;
    [[nodiscard]] qint32 IdOf(const QString& title) const;

    RecordTable* m_pCitations;
    QLineEdit* m_pTitle;
    QLineEdit* m_pNote;
    QPushButton* m_pAdd;
    QLineEdit* m_pPoem;
    QSpinBox* m_pPoemStart;
    QPushButton* m_pSavePoem;
    std::vector<GenealogySource> m_sources;
};
