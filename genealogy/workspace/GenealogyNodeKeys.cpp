/*
 * Numbers each person's nodes in tree order and makes a key of person id and number; keys[0] stays
 * empty so that indices match tree.entries.
 */
#include "GenealogyNodeKeys.h"

#include "NodeKey.h"
#include "TreeItemList.h"

#include <unordered_map>

std::vector<QString> GenealogyNodeKeys(const TreeItemList& tree) {
    std::vector<QString> keys(static_cast<size_t>(tree.count) + 1);
    std::unordered_map<qint32, int> nodesOfPerson;
    for (size_t i = 1; i < keys.size(); ++i) {
        const qint32 personId = tree.entries[i].personId;
        keys[i] = NodeKey(personId, ++nodesOfPerson[personId]);
    }
    return keys;
}
