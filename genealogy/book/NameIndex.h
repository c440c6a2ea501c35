#pragma once

#include <QString>

#include <vector>

// How the 人名索引 is ordered: by the pinyin of the names, or by their
// strokes (笔画), as Chinese collation orders them.
enum class IndexOrder { Pinyin, Strokes };

// The 人名索引 of a book: every name printed for a person (the name the
// book gives, 字 and 号) with the page where the person's entry begins.
// Persons of one name are told apart by their generation and father.
class NameIndex {
public:
    struct Line {
        QString text; // "林文远", "林文远（三世，林德厚子）", "致之（林文远字）"
        int page = 0;
    };

    // A person's entry beginning on `page`; empty names are left out.
    void Add(const QString& name, const QString& courtesyName, const QString& artName,
             int generation, const QString& father, int page);

    // The lines in `order`.
    [[nodiscard]] std::vector<Line> Lines(IndexOrder order) const;

    [[nodiscard]] bool IsEmpty() const { return m_persons.empty(); }

private:
    struct Person {
        QString name;
        QString courtesyName;
        QString artName;
        QString father;
        int generation = 0;
        int page = 0;
    };
    std::vector<Person> m_persons;
};
