#pragma once

#include "DateNotes.h"
#include "PersonDetails.h"
#include "TextLines.h"

#include <QStringList>

#include <vector>

// One person's entry of the 世系录 and what it says of the family around
// the person, gathered by the book.
struct PersonEntry {
    struct Child {
        QString name;
        PersonDetails details;
    };

    QString name;
    QString father;     // empty for a founder
    QString birthOrder; // "长子", "次女", "独子"; empty for a founder
    PersonDetails details;
    std::vector<Child> children; // in the order of the tree
    QStringList heirNotes;       // "出嗣叔父林德远为嗣", "本生父林德厚"
    int figure = 0;              // the 图 of the 吊线图 the person stands on, 0 for none
    QString branch;              // the 房, the person's own or the nearest ancestor's
    QStringList sources; // where the facts come from, "光绪谱卷三"; none when not asked
};

// The paragraph of `entry`, as pieces to be set:
// "林文远，林德厚长子。字致之，号松溪；生于咸丰三年正月十六（公元1853年）；卒于…；享年52岁；
// 葬后山祖茔左侧。迁居厦门。配黄氏，龙溪黄公之女，生于…；继配李氏…。
// 子二：林承业（黄出）、林承志（李出）；女一：林秀英，适龙溪陈文华。出嗣叔父林德远为嗣。见第三图。"
// and then the life story.  Names of persons are bold; what is not known
// is left out with its words.
[[nodiscard]] std::vector<TextPiece> PersonParagraph(const PersonEntry& entry,
                                                     const DateNotes& notes);
