/*
 * Edits a person's citations as table rows that name each source by its title, while the record
 * keeps source ids. TitleOf and IdOf translate between the two through m_sources, so that list has
 * to match the titles in the table whenever rows are read back. ShowRecord loads the sources and
 * then the citations, ShowSources changes the list under the rows present, and CollectRecord turns
 * the rows into citations again. A new source is only asked for, through SourceAdded; it can be
 * chosen once ShowSources or ShowRecord brings a list that holds it.
 */
#include "CitationsPage.h"

#include "Genealogy.h"
#include "RecordTable.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

CCitationsPage::CCitationsPage(QWidget* parent)
    : QWidget(parent),
      m_pCitations(new RecordTable(
          {QStringLiteral("出处"), QStringLiteral("卷/页"), QStringLiteral("备注")}, this)),
      m_pTitle(new QLineEdit(this)), m_pNote(new QLineEdit(this)),
      m_pAdd(new QPushButton(QStringLiteral("添加到族谱出处"), this)) {
    m_pCitations->setObjectName(QStringLiteral("CITATIONS"));
    m_pTitle->setPlaceholderText(QStringLiteral("书名，如 旧谱"));
    m_pNote->setPlaceholderText(QStringLiteral("说明，如 光绪二年修"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_pCitations, 0, 0, 1, 3);
    grid->addLayout(m_pCitations->MakeButtons(), 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("新出处"), this), 2, 0);
    grid->addWidget(m_pTitle, 2, 1);
    grid->addWidget(m_pNote, 2, 2);
    grid->addWidget(m_pAdd, 3, 2);
    grid->setRowStretch(0, 1);
    connect(m_pAdd, &QPushButton::clicked, this, &CCitationsPage::AskToAddSource);
    for (QLineEdit* edit : {m_pTitle, m_pNote})
        connect(edit, &QLineEdit::returnPressed, this, &CCitationsPage::AskToAddSource);
    ShowSources({});
}

void CCitationsPage::ShowRecord(const PersonRecord& record, const RecordContext& context) {
    const std::optional<GenealogyRecord> genealogy =
        context.genealogy ? context.genealogy->GenealogyRecordOf() : std::nullopt;
    m_sources = genealogy ? genealogy->sources : std::vector<GenealogySource>{};
    // This also rebuilds the rows of the person shown before; the next call replaces them with
    // this record's citations.
    ShowSources(m_sources);
    ShowCitations(record.citations);
}

void CCitationsPage::ShowSources(const std::vector<GenealogySource>& sources) {
    // The titles change their ids' names only: the rows are read back by title.
    std::vector<PersonCitation> kept;
    kept.reserve(static_cast<size_t>(m_pCitations->rowCount()));
    // IdOf must still see the old list here. If source 3 is renamed from 旧谱 to 老谱, the row gives 3
    // by its old title and is then shown as 老谱; after the assignment below, the old title would no
    // longer be found.
    for (const QStringList& row : m_pCitations->Rows())
        kept.push_back({IdOf(row[kSource]), row[kPage], row[kNote]});
    m_sources = sources;
    QStringList titles;
    for (const GenealogySource& source : m_sources)
        titles << source.title;
    m_pCitations->SetSuggestions(kSource, titles, false);
    ShowCitations(kept);
}

void CCitationsPage::ShowCitations(const std::vector<PersonCitation>& citations) {
    std::vector<QStringList> rows;
    rows.reserve(citations.size());
    for (const PersonCitation& citation : citations)
        rows.push_back({TitleOf(citation.source), citation.page, citation.note});
    m_pCitations->SetRows(rows);
}

void CCitationsPage::CollectRecord(PersonRecord& record) {
    record.citations.clear();
    for (const QStringList& row : m_pCitations->Rows()) {
        const PersonCitation citation{IdOf(row[kSource]), row[kPage], row[kNote]};
        // A row equal to a default citation, such as one added and left blank, is not saved.
        if (citation != PersonCitation{})
            record.citations.push_back(citation);
    }
}

QString CCitationsPage::TitleOf(qint32 sourceId) const {
    const auto found = std::find_if(m_sources.begin(), m_sources.end(),
                                    [&](const GenealogySource& s) { return s.id == sourceId; });
    if (found != m_sources.end())
        return found->title;
    // When source 7 is gone from the list its row shows "#7", which IdOf turns back into 7, so
    // collecting the record keeps the reference. Id 0 means no source and shows nothing.
    return sourceId == 0 ? QString() : QStringLiteral("#%1").arg(sourceId);
}

qint32 CCitationsPage::IdOf(const QString& title) const {
    const auto found = std::find_if(m_sources.begin(), m_sources.end(),
                                    [&](const GenealogySource& s) { return s.title == title; });
    if (found != m_sources.end())
        return found->id;
    // A source the list no longer holds keeps its id, shown as "#id".
    return title.startsWith(QLatin1Char('#')) ? title.mid(1).toInt() : 0;
}

void CCitationsPage::AskToAddSource() {
    const QString title = m_pTitle->text().trimmed();
    if (title.isEmpty() || IdOf(title) != 0) {
        m_pTitle->setFocus(); // an empty title or one the list has: nothing to add
        return;
    }
    emit SourceAdded(title, m_pNote->text().trimmed());
    // Only a title that was sent is cleared; one turned down above stays in its edit to be
    // corrected.
    m_pTitle->clear();
    m_pNote->clear();
    m_pCitations->setFocus();
}
