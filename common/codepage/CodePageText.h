#pragma once

#include <QByteArray>

// Bytes in the GB18030 code page (CodePage.h), never UTF-8.  A name, label
// or line of a tree or era file has this type; a QString holds the same
// text decoded.
using CodePageText = QByteArray;
