#pragma once

#include <QByteArray>

// Text in the program's code page (GB18030), never UTF-8.  The same alias
// as the code-page module's; declaring it twice is harmless.
using CodePageText = QByteArray;
