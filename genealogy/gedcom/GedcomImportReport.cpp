/*
 * Tallies what an import leaves out or mends and turns the tallies into the Chinese text shown to
 * the user. Both tallies are lists of words with a count, filled through the same counting
 * function and kept in the order first met. The left-out things are stored under their raw tag
 * paths; only Text() turns these into user names, merging paths that share a name. The public
 * numbers of persons and records are printed as they stand, so they have to be set before Text()
 * is called.
 */
#include "GedcomImportReport.h"

#include <QStringList>

#include <algorithm>

namespace {

// A new kind goes to the end with a count of 1 and a known one is raised in place, so the list
// keeps the order of first meeting.
void Count(std::vector<std::pair<QString, int>>& counts, const QString& what) {
    const auto found = std::find_if(counts.begin(), counts.end(),
                                    [&](const auto& entry) { return entry.first == what; });
    if (found != counts.end())
        ++found->second;
    else
        counts.emplace_back(what, 1);
}

// The sum of the counts, not the number of kinds; 0 for an empty list.
int Total(const std::vector<std::pair<QString, int>>& counts) {
    int total = 0;
    for (const auto& entry : counts)
        total += entry.second;
    return total;
}

// What a user calls the thing a tag path names: "INDI.SOUR" gives 来源引用,
// the record "SOUR" 来源记录.  A tag no reader knows keeps its name.
QString Described(const QString& path) {
    // Cuts off whatever follows a space or a full-width bracket: "INDI.NAME（配偶）" becomes
    // "INDI.NAME", whose last part NAME is then looked up as a tag below a record.
    const QString head = path.section(QLatin1Char(' '), 0, 0).section(QStringLiteral("（"), 0, 0);
    const bool record = !head.contains(QLatin1Char('.'));
    const QString tag = head.section(QLatin1Char('.'), -1);
    struct Name {
        const char* tag;
        const char* inRecord; // below a record
        const char* alone;    // a record of its own
    };
    static constexpr Name kNames[] = {
        {"SOUR", "来源引用", "来源记录"},
        {"REPO", "收藏处引用", "收藏处记录"},
        {"OBJE", "多媒体", "多媒体记录"},
        {"NOTE", "附注", "附注记录"},
        {"CHAN", "修改时间", "修改时间"},
        {"PLAC", "地点", "地点"},
        {"DATE", "日期", "日期"},
        {"NAME", "另外的名字", "名字"},
        {"OCCU", "职业", "职业"},
        {"RESI", "居所", "居所"},
        {"EDUC", "学历", "学历"},
        {"EVEN", "事件", "事件"},
        {"BIRT", "另外的出生记载", "出生"},
        {"DEAT", "另外的死亡记载", "死亡"},
        {"BURI", "另外的安葬记载", "安葬"},
        {"CHR", "洗礼", "洗礼"},
        {"MARR", "婚姻", "婚姻"},
        {"HUSB", "另外的丈夫", "丈夫"},
        {"WIFE", "另外的妻子", "妻子"},
        {"FAM", "家庭", "无记录名的家庭"},
        {"INDI", "个人", "无记录名的个人"},
        {"SUBM", "提交者", "提交者记录"},
        {"_FREL", "继亲子关系", "继亲子关系"},
        {"FACT", "属性", "属性"},
        {"RESN", "隐私限制", "隐私限制"},
        {"NICK", "绰号", "绰号"},
        {"NPFX", "名字前缀", "名字前缀"},
        {"NSFX", "名字后缀", "名字后缀"},
        {"PAGE", "页码", "页码"},
        {"TYPE", "类别", "类别"},
    };
    for (const Name& name : kNames)
        if (tag == QLatin1String(name.tag)) {
            QString text = QString::fromUtf8(record ? name.alone : name.inRecord);
            // Asks the whole path, because the bracket has already been cut from head.
            if (path.contains(QStringLiteral("（配偶）")))
                text = QStringLiteral("配偶的") + text;
            return text;
        }
    return QStringLiteral("未知内容 %1").arg(tag);
}

} // namespace

void GedcomImportReport::Unheld(const QString& what) {
    Count(m_unheld, what);
}

void GedcomImportReport::Repaired(const QString& what) {
    Count(m_repaired, what);
}

int GedcomImportReport::UnheldTotal() const {
    return Total(m_unheld);
}

int GedcomImportReport::RepairedTotal() const {
    return Total(m_repaired);
}

QString GedcomImportReport::Text() const {
    QString text =
        QStringLiteral("已导入 %1 个结点，其中 %2 人有详细资料。\n").arg(persons).arg(records);
    if (!m_repaired.empty()) {
        text += QStringLiteral("文件有误之处已修补：\n");
        for (const auto& [what, count] : m_repaired)
            text += QStringLiteral("  %1 %2 处已略去\n").arg(what).arg(count);
    }
    // Nothing left out ends the report here, after any repairs have been listed.
    if (m_unheld.empty())
        return text + QStringLiteral("文件中其余的内容全部导入。\n");
    // Tag paths of one kind ("INDI.SOUR", "FAM.SOUR") are one line for the user.
    std::vector<std::pair<QString, int>> described;
    for (const auto& [what, count] : m_unheld) {
        const QString name = Described(what);
        // Count adds one at a time, so a path counted n times is entered n times: INDI.SOUR with 3
        // and FAM.SOUR with 2 become one line of 5.
        for (int i = 0; i < count; ++i)
            Count(described, name);
    }
    // Counts single items, not lines; merging paths does not change the sum, so it agrees with the
    // lines below.
    text += QStringLiteral("以下 %1 项内容族谱无处保存，未导入：\n").arg(UnheldTotal());
    for (const auto& [what, count] : described)
        text += QStringLiteral("  %1 %2 处未能保留\n").arg(what).arg(count);
    return text;
}
