#include "GedcomImportReport.h"

#include <algorithm>

void GedcomImportReport::Unheld(const QString& what) {
    const auto found = std::find_if(m_unheld.begin(), m_unheld.end(),
                                    [&](const auto& entry) { return entry.first == what; });
    if (found != m_unheld.end())
        ++found->second;
    else
        m_unheld.emplace_back(what, 1);
}

int GedcomImportReport::UnheldTotal() const {
    int total = 0;
    for (const auto& entry : m_unheld)
        total += entry.second;
    return total;
}

QString GedcomImportReport::Text() const {
    QString text =
        QStringLiteral("已导入 %1 个结点，其中 %2 人有详细资料。\n").arg(persons).arg(records);
    if (m_unheld.empty())
        return text + QStringLiteral("文件中的内容全部导入。\n");
    text += QStringLiteral("以下 %1 项内容族谱无处保存，未导入：\n").arg(UnheldTotal());
    for (const auto& [what, count] : m_unheld)
        text += QStringLiteral("  %1：%2 项\n").arg(what).arg(count);
    return text;
}
