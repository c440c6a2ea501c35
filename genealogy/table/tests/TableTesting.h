#pragma once

#include "GenealogyContent.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// A founder with two wives, each bearing a son, a courtesy and an art
// name, other names, events and a citation; a grandson standing under both
// sons (出嗣) and a granddaughter.
[[nodiscard]] GenealogyContent TwoWivesClan();

// The rows of a CSV as PersonTableCsv writes it, its byte-order mark
// dropped and quotes undone.
[[nodiscard]] std::vector<QStringList> CsvRows(const QByteArray& csv);

// The cell of `row` under the header cell `title` of `rows`; a cell the
// row does not reach is empty.
[[nodiscard]] QString CellUnder(const std::vector<QStringList>& rows, size_t row,
                                const char* title);
