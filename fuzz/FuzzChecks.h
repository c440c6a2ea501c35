#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

class TreeItemList;

// What the fuzz targets assert.  A broken promise prints `what` and aborts,
// which libFuzzer and the corpus replay both report as a finding.

void Require(bool holds, const char* what);

// Every field of entries 0..count alike, count included.
[[nodiscard]] bool SameEntries(const TreeItemList& first, const TreeItemList& second);
void RequireSameEntries(const TreeItemList& first, const TreeItemList& second, const char* what);

// The input as bytes, without a copy.
[[nodiscard]] QByteArray InputBytes(const uint8_t* data, size_t size);
