#pragma once

#include <QString>

class Prompt;

// Result codes of opening a link: above 32 is success; the others are the
// codes ShowOpenError explains.
inline constexpr int kLinkOpened = 42;
inline constexpr int kLinkFileNotFound = 2;
inline constexpr int kLinkNoAssociation = 31;

// Opens `target` (a web or "mailto:" address) with the desktop's URL opener;
// when that fails, starts xdg-open with the address as its one argument,
// never through a shell.  Returns kLinkOpened, kLinkFileNotFound for an
// address that is no valid URL or a handler that does not start, and
// kLinkNoAssociation when no opener exists.
int OpenTarget(const QString& target);

// Starts the desktop's handler program (xdg-open from PATH) for `target`
// without waiting for it.  Returns kLinkOpened when it started,
// kLinkFileNotFound when it did not, `noHandler` when there is none.
int StartUrlHandler(const QString& target, int noHandler);

// The explanation of result code `code` (below 33).
QString OpenErrorText(int code);

// "Unable to open hyperlink:" with an empty line and the code's explanation,
// with a warning icon and an OK button.
void ShowOpenError(Prompt& prompt, int code);
