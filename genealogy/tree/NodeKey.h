#pragma once

#include <QString>
#include <QtGlobal>

// The key of a node that does not change while other persons' nodes come
// and go: the person id of its person, "12", and "12/2", "12/3" for the
// second and later nodes of the same person in pre-order (`occurrence`
// counts from 1).
[[nodiscard]] QString NodeKey(qint32 personId, int occurrence);
