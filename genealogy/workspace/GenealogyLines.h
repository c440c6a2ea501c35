#pragma once

#include "GenealogyContent.h"

#include <QByteArray>
#include <QString>

// The text form of a whole genealogy, UTF-8 JSON Lines: one line for the
// genealogy, one a node in pre-order, one a person in id order, each
// object's keys always in the same order (the keys are listed in the
// README).  A clan kept in a version control system so shows a person's
// change as one changed line.  Dates and every other text are as typed.

// The text of `content` under the genealogy name `name`.
[[nodiscard]] QByteArray GenealogyLines(const GenealogyContent& content, const QString& name);

// How reading the text form ended: on failure the line (counted from 1)
// and what is wrong with it, in Chinese.
struct GenealogyLinesReading {
    int line = 0;
    QString error;

    [[nodiscard]] bool ok() const { return error.isEmpty(); }
};

// Reads `text` as GenealogyLines writes it into `content`, the genealogy
// name into `name`.  Every line is checked: a conflict marker of git
// ("<<<<<<<", "|||||||", "=======", ">>>>>>>"), a line that is no JSON object,
// a key this program does not know, a value of the wrong type, a node key
// other than its node's, a parent that is not an ancestor in pre-order, a
// person line out of order, a person or source that is nowhere, all are
// refused with the line, and `content` is then left empty.
[[nodiscard]] GenealogyLinesReading ReadGenealogyLines(const QByteArray& text,
                                                       GenealogyContent& content, QString& name);
