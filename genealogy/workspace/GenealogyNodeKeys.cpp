#include "GenealogyNodeKeys.h"

#include "TreeItemList.h"

#include <unordered_map>

std::vector<QString> GenealogyNodeKeys(const TreeItemList& tree) {
    std::vector<QString> keys(static_cast<size_t>(tree.count) + 1);
    std::unordered_map<qint32, int> nodesOfPerson;
    for (size_t i = 1; i < keys.size(); ++i) {
        const qint32 personId = tree.entries[i].personId;
        const int occurrence = ++nodesOfPerson[personId];
        keys[i] = occurrence == 1 ? QString::number(personId)
                                  : QStringLiteral("%1/%2").arg(personId).arg(occurrence);
    }
    return keys;
}
