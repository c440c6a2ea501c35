#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// What a genealogy records of one person beyond the panel's first fields
// (PersonFields): sex, the names a 族谱 gives, every spouse, the mother,
// the families the person stands in, events and where each fact comes from.
// Plain data: every text is kept exactly as typed, dates too, and read
// through the calendar only where they are used.

enum class PersonSex {
    Male,
    Female,
    Unknown,
};

enum class PersonPrivacy {
    Public,  // 公开
    Clan,    // 族内
    Private, // 私密
};

// A further name: 讳, 别名, 乳名, 谥号 or a kind typed by the user.
struct PersonName {
    QString kind;
    QString text;

    bool operator==(const PersonName&) const = default;
};

// A wife, or a daughter's husband (适).  A name of only a surname, "王氏",
// is normal; `role` is 原配, 继配, 侧室, 续娶 or whatever was typed.
struct PersonSpouse {
    QString role;
    QString surname;
    QString givenName;
    QString origin; // "某地某公之女"
    QString birth;
    QString death;
    QString burial;
    QString note;

    // The name as one text, as the older spouse field holds it.
    [[nodiscard]] QString FullName() const { return surname + givenName; }
    bool operator==(const PersonSpouse&) const = default;
};

// The person standing in another family through another node of the same
// person: `kind` is 出嗣, 入继, 兼祧, 养子, 入赘 or 抚养 and tells of the node
// whose key `otherNode` is ("12", "12/2": see NodeKey.h), as 出嗣 of the
// birth family's node and 入继 of the adopting family's.
struct PersonLineage {
    QString kind;
    QString otherNode;

    bool operator==(const PersonLineage&) const = default;
};

// 迁居, 任职, 科举, 学历, 职业, 婚, 其他 or a kind typed by the user.
struct PersonEvent {
    QString kind;
    QString date;
    QString place;
    QString note;

    bool operator==(const PersonEvent&) const = default;
};

// Where a fact comes from: a source of the genealogy (GenealogySource::id)
// and its 卷/页.
struct PersonCitation {
    qint32 source = 0;
    QString page;
    QString note;

    bool operator==(const PersonCitation&) const = default;
};

struct PersonRecord {
    PersonSex sex = PersonSex::Male; // what every node of an older file is
    QString courtesyName;            // 字
    QString artName;                 // 号
    std::vector<PersonName> otherNames;
    QString rank;      // 排行 as typed; empty: derived from the order among siblings
    QString branch;    // 房; empty: the ancestors' own
    QString residence; // 居住地
    std::vector<PersonSpouse> spouses;
    // Which of the father's spouses bore this person; none when unknown.
    std::optional<int> mother;
    std::vector<PersonLineage> lineage;
    std::vector<PersonEvent> events;
    std::vector<PersonCitation> citations;
    // 在世 as set by the user; none: derived from the dates.
    std::optional<bool> living;
    PersonPrivacy privacy = PersonPrivacy::Public;

    // Whether nothing differs from a person of an older file.
    [[nodiscard]] bool IsDefault() const { return *this == PersonRecord{}; }
    bool operator==(const PersonRecord&) const = default;
};

// One source of a genealogy, such as an older edition (旧谱) with its year.
struct GenealogySource {
    qint32 id = 0;
    QString title;
    QString note;

    bool operator==(const GenealogySource&) const = default;
};

// What a printed book of the genealogy opens with: the title page's 堂号,
// the year of this compilation (修谱) and its editors, the 谱序 and the
// 凡例.  Texts as typed; the year is read through the calendar where it
// is printed.
struct GenealogyFront {
    QString hallName;    // 堂号: "西河堂"
    QString compiled;    // "2026年", "民国三十五年"
    QString editors;     // 主修、纂修…, a line each
    QString preface;     // 谱序
    QString conventions; // 凡例, a line each; the book adds the calendar's own

    bool operator==(const GenealogyFront&) const = default;
};

// What a genealogy records of itself.
struct GenealogyRecord {
    QString generationPoem; // 字辈诗: one character a generation
    int poemStart = 1;      // the generation of the poem's first character
    std::vector<GenealogySource> sources;
    GenealogyFront front = {};

    bool operator==(const GenealogyRecord&) const = default;
};

// The texts of sex and privacy, as the user reads and the text form writes
// them: "男", "女", "" and "公开", "族内", "私密".
[[nodiscard]] QString SexText(PersonSex sex);
[[nodiscard]] std::optional<PersonSex> SexFromText(const QString& text);
[[nodiscard]] QString PrivacyText(PersonPrivacy privacy);
[[nodiscard]] std::optional<PersonPrivacy> PrivacyFromText(const QString& text);
