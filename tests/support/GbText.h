#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <string>
#include <vector>

// Tests write their Chinese text in UTF-8 source; the tree holds it in
// the code page.
QByteArray Gb(const char* utf8);
// Code-page texts as UTF-8, for readable comparisons.
std::vector<std::string> Utf8Lines(const QByteArrayList& texts);
