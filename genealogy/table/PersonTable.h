#pragma once

#include "EventDate.h"
#include "GenealogyContent.h"

#include <QStringList>

#include <functional>
#include <unordered_map>
#include <vector>

// The cells of the table of every person, as both of its files (the CSV
// and the workbook) lay them out.  One row a person id, in the order its
// first node comes; the person's own fields, then one group of columns for
// each spouse, as many groups as the genealogy's most married person
// needs (one at least); the events are rows of their own.  Lists a cell
// holds (other names, lineage, citations) are joined with "；".  Every
// typed date has its Western day beside it, as `interpret` reads it
// ("1765-04-24", "1572-03-05（儒略历）"), empty when it reads none.
class PersonTable {
public:
    struct Column {
        QString title;
        bool number = false; // a person id or a generation
    };
    // One person: the cells of PersonColumns(), the first three 编号, 世代
    // and 姓名, and those of EventColumns() for each event.
    struct Row {
        QStringList cells;
        std::vector<QStringList> events;
    };
    // Takes the rows one by one.
    using RowTaker = std::function<void(const Row&)>;

    PersonTable(const GenealogyContent& content, const DateInterpreter& interpret);

    // Whether the tree's child counts hold together; no rows otherwise.
    [[nodiscard]] bool Consistent() const { return !m_levels.empty(); }
    [[nodiscard]] int SpouseGroups() const { return m_spouseGroups; }
    // The most events a person has.
    [[nodiscard]] int MostEvents() const { return m_mostEvents; }
    [[nodiscard]] std::vector<Column> PersonColumns() const;
    // 类别, 日期, 日期（公历）, 地点, 备注.
    [[nodiscard]] static std::vector<Column> EventColumns();

    // Gives `take` every row; false when `progress` cancels or the tree is
    // not consistent.
    bool Walk(const RowTaker& take, const WorkProgress& progress = {}) const;

private:
    // The record of `id` with the first spouse its details hold.
    [[nodiscard]] PersonRecord RecordOf(qint32 id) const;
    [[nodiscard]] Row RowOf(int entry, const TreeItemEntry* father) const;
    [[nodiscard]] QString MotherOf(const PersonRecord& record, const TreeItemEntry* father) const;
    [[nodiscard]] QString LineageText(const PersonRecord& record) const;
    [[nodiscard]] QString CitationText(const PersonRecord& record) const;
    [[nodiscard]] QString WesternDate(const QString& typed) const;

    const GenealogyContent& m_content;
    const DateInterpreter& m_interpret;
    std::vector<int> m_levels;
    std::unordered_map<qint32, int> m_firstEntry;
    std::unordered_map<qint32, QString> m_sourceTitles;
    int m_spouseGroups = 1;
    int m_mostEvents = 0;
};
