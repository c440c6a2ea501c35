#pragma once

#include "DbVariant.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <vector>

// Below the engine's limit of parameters to one statement (999).
inline constexpr size_t kParametersPerStatement = 900;

// Calls `each` with "(?,?,...)" and the ids for every group of
// `personIds`, each group as many as one statement takes; false as soon
// as `each` is.
template <typename Each> bool ForEachIdGroup(const std::vector<qint32>& personIds, Each each) {
    for (size_t first = 0; first < personIds.size(); first += kParametersPerStatement) {
        const size_t last = std::min(personIds.size(), first + kParametersPerStatement);
        QByteArray parameters;
        std::vector<DbVariant> values;
        values.reserve(last - first);
        for (size_t i = first; i < last; ++i) {
            parameters += parameters.isEmpty() ? "?" : ",?";
            values.push_back(DbVariant::Int32(personIds[i]));
        }
        if (!each('(' + parameters + ')', values))
            return false;
    }
    return true;
}
