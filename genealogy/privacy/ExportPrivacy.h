#pragma once

#include <QDate>
#include <QString>

#include <optional>

struct GenealogyContent;
class RecordDates;

// What an export gives of its genealogy: everything, or the form for
// readers outside the family, in which the living keep their names only
// and the persons marked 私密 are left out.
enum class ExportPrivacy {
    Everything,
    WithholdLiving,
};

// The option of the tools that asks for the withholding form.
inline constexpr char kPrivateOption[] = "--private";

// How many persons the withholding form touches: living ones whose dates,
// places and notes go, and 私密 ones left out.
struct Withholding {
    int living = 0;
    int hidden = 0;

    [[nodiscard]] int Total() const { return living + hidden; }
    bool operator==(const Withholding&) const = default;
};

// What the user reads of a withholding before choosing it, in Chinese:
// "将隐去在世者 3 人的生卒、地点和备注，略去私密者 1 人。", naming only
// what it touches; empty when it touches nobody.
[[nodiscard]] QString WithholdingSummary(const Withholding& withholding);

// What Withhold would touch, leaving `content` as it is.  Without `dates`
// (no calendar) only those the user marked 在世 count as living.
[[nodiscard]] Withholding CountWithheld(const GenealogyContent& content, const RecordDates* dates,
                                        QDate today);

// Applies the withholding form to `content` in place and says what it
// touched.  A living person (PersonLiving.h) keeps sex and names (字, 号,
// the further names, 排行, 房, the spouses' names and roles, the mother,
// the lineage); dates, places, notes, events and citations go, and so do
// the dates of a spouse who counts as living herself.  A 私密 person's
// nodes stay, so that the descendants keep their place and generation,
// but name nobody ("（不公开）") and carry no details; the children lose
// the mother that only his record named.
Withholding Withhold(GenealogyContent& content, const RecordDates* dates, QDate today);
