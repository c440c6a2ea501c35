#pragma once

#include <QByteArray>

// Bytes of text in the program's code page (GB18030), never UTF-8.  The
// same alias may be declared again elsewhere; identical declarations agree.
using CodePageText = QByteArray;
