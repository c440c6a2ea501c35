/*
 * Picks the form of the table by the ending of the file name, once the tree is known to be whole.
 */
#include "PersonTableFile.h"

#include "PersonTableCsv.h"
#include "PersonTableWorkbook.h"

bool IsWorkbookPath(const QString& path) {
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

ExportedBytes PersonTableFile(const QString& path, const GenealogyContent& content,
                              const DateInterpreter& interpret, const WorkProgress& progress) {
    // Checked here because both forms give neither bytes nor a reason for a broken tree.
    if (!content.tree.IsConsistent())
        return {std::nullopt, QStringLiteral("族谱的树已损坏，无法写出表格。")};
    if (IsWorkbookPath(path))
        return PersonTableWorkbook(content, interpret, progress);
    return {PersonTableCsv(content, interpret, progress), {}};
}
