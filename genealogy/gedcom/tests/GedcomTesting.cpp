/*
 * Builds small genealogies from literal nodes and turns content or exported bytes back into UTF-8
 * strings that tests can compare. ContentOf stores names in the code page through Cp, and
 * DescribeContent decodes them again.
 */
#include "GedcomTesting.h"

#include "CodePage.h"

#include <QList>

QByteArray Cp(const char* utf8) {
    return codepage::FromUtf8(utf8);
}

GenealogyContent ContentOf(const std::vector<TestNode>& nodes) {
    GenealogyContent content;
    content.tree.Allocate(static_cast<int>(nodes.size()));
    content.tree.count = static_cast<quint16>(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Entries count from 1; slot 0 stands above the roots and only gathers their number in
        // childCount.
        TreeItemEntry& entry = content.tree.entries[i + 1];
        entry.text = Cp(nodes[i].name);
        entry.personId = nodes[i].personId;
        entry.state = 0;
        // The parent is the nearest earlier node one level up.
        size_t parent = 0;
        // Testing j before the decrement keeps the unsigned index from wrapping. With levels 1, 2,
        // 3, 2 the last node passes over levels 3 and 2 and stops at j = 0, so its parent is entry
        // 1.
        for (size_t j = i; j-- > 0;)
            if (nodes[j].level == nodes[i].level - 1) {
                parent = j + 1;
                break;
            }
        ++content.tree.entries[nodes[i].level == 1 ? 0 : parent].childCount;
    }
    return content;
}

std::vector<std::string> DescribeContent(const GenealogyContent& content) {
    std::vector<std::string> lines;
    const std::vector<int> levels = content.tree.Levels();
    for (int i = 1; i <= content.tree.count && !levels.empty(); ++i) {
        const TreeItemEntry& entry = content.tree.entries[static_cast<size_t>(i)];
        lines.push_back(std::to_string(levels[static_cast<size_t>(i)]) + ' ' +
                        codepage::Decode(entry.text).toStdString() + " #" +
                        std::to_string(entry.personId));
    }
    return lines;
}

std::vector<std::string> GedcomLinesOf(const QByteArray& bytes) {
    std::vector<std::string> lines;
    QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // The empty piece after the last line feed is dropped, while a blank CRLF line stays as an
    // empty string.
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty())
            lines.push_back(line.endsWith('\r') ? line.chopped(1).toStdString()
                                                : line.toStdString());
    return lines;
}
