#pragma once

#include <QString>

#include <utility>
#include <vector>

// What an import read and what of the file a genealogy cannot hold, so the
// user is told of everything left out.
class GedcomImportReport {
public:
    // One more of `what` left out: a record kind ("SOUR") or a tag path
    // ("INDI.BIRT.PLAC").
    void Unheld(const QString& what);
    // One more fault of the file mended by leaving something out, said in
    // Chinese ("指向不存在记录的引用").
    void Repaired(const QString& what);

    // Each kind of thing left out with how often, in the order first met.
    [[nodiscard]] const std::vector<std::pair<QString, int>>& UnheldCounts() const {
        return m_unheld;
    }
    [[nodiscard]] int UnheldTotal() const;
    [[nodiscard]] const std::vector<std::pair<QString, int>>& RepairedCounts() const {
        return m_repaired;
    }
    [[nodiscard]] int RepairedTotal() const;

    int persons = 0; // nodes of the new tree
    int records = 0; // persons with details

    // The report as the user reads it, in Chinese, one line for each kind of
    // thing, named as the user knows it rather than by its tags.
    [[nodiscard]] QString Text() const;

private:
    std::vector<std::pair<QString, int>> m_unheld;
    std::vector<std::pair<QString, int>> m_repaired;
};
