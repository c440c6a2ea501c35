#pragma once

#include "RecordPage.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;
class RecordTable;

// The "出处" page: where the person's facts come from, each a source of the
// genealogy's list with its 卷/页 and a note, and a way to add a source to
// that list (title and note, such as 旧谱 with its edition year).
class CCitationsPage : public QWidget, public RecordPage {
    Q_OBJECT

public:
    enum Column { kSource, kPage, kNote };

    explicit CCitationsPage(QWidget* parent = nullptr);

    // The citations, with the genealogy's sources to choose from.
    void ShowRecord(const PersonRecord& record, const RecordContext& context) override;
    void CollectRecord(PersonRecord& record) override;
    // The genealogy's list of sources offered, the citations kept.
    void ShowSources(const std::vector<GenealogySource>& sources);

    [[nodiscard]] RecordTable* Citations() const { return m_pCitations; }
    [[nodiscard]] QLineEdit* NewSourceTitle() const { return m_pTitle; }
    [[nodiscard]] QLineEdit* NewSourceNote() const { return m_pNote; }
    [[nodiscard]] QPushButton* AddSourceButton() const { return m_pAdd; }

signals:
    // The user asked to add a source of this title and note to the genealogy.
    void SourceAdded(const QString& title, const QString& note);

private:
    void AskToAddSource();
    // The rows of `citations`, each source named by its title.
    void ShowCitations(const std::vector<PersonCitation>& citations);
    [[nodiscard]] QString TitleOf(qint32 sourceId) const;
    [[nodiscard]] qint32 IdOf(const QString& title) const;

    RecordTable* m_pCitations;
    QLineEdit* m_pTitle;
    QLineEdit* m_pNote;
    QPushButton* m_pAdd;
    std::vector<GenealogySource> m_sources;
};
