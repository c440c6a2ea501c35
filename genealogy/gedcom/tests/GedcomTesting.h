#pragma once

#include "GenealogyContent.h"

#include <QByteArray>

#include <string>
#include <vector>

// One node of a test tree: its generation, its name in UTF-8 and its person id.
struct TestNode {
    int level;
    const char* name;
    qint32 personId;
};

// A genealogy of `nodes` in pre-order, without records.
[[nodiscard]] GenealogyContent ContentOf(const std::vector<TestNode>& nodes);

// The tree as "level name #id" lines, names in UTF-8.
[[nodiscard]] std::vector<std::string> DescribeContent(const GenealogyContent& content);

// Code-page text of UTF-8.
[[nodiscard]] QByteArray Cp(const char* utf8);

// The file's lines without the byte-order mark, split at CRLF.
[[nodiscard]] std::vector<std::string> GedcomLinesOf(const QByteArray& bytes);
