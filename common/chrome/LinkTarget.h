#pragma once

#include <QString>

class Prompt;

// Result codes of opening a link: above 32 is success; the others are the
// codes ShowOpenError explains.
inline constexpr int kLinkOpened = 42;
inline constexpr int kLinkFileNotFound = 2;
inline constexpr int kLinkBadAssociation = 27;
inline constexpr int kLinkNoAssociation = 31;

// How long, in milliseconds, a click waits for the opener's verdict.
inline constexpr int kOpenerWaitMs = 2000;

// Opens `target` (a web or "mailto:" address) with the desktop's opener
// (UrlOpener); without one, through Qt's own URL services.  Returns
// kLinkOpened, kLinkFileNotFound for an address that is no valid URL, and
// otherwise what RunUrlOpener returns, or kLinkNoAssociation when neither
// an opener nor Qt's services can open it.
int OpenTarget(const QString& target);

// The desktop's opener program, xdg-open found in PATH; empty without one.
QString UrlOpener();

// Runs `opener` with `target` as its one argument, never through a shell,
// and waits up to `waitMs` for it.  An opener that ends with status 0, or
// is still running then (it went on to show the address), opened it:
// kLinkOpened.  Otherwise kLinkFileNotFound when it does not start or
// reports a missing file (status 2), kLinkNoAssociation when it finds no
// program for the address (status 3), kLinkBadAssociation for any other
// failure.
int RunUrlOpener(const QString& opener, const QString& target, int waitMs = kOpenerWaitMs);

// The explanation of result code `code` (below 33).
QString OpenErrorText(int code);

// "Unable to open hyperlink:" with an empty line and the code's explanation,
// with a warning icon and an OK button.
void ShowOpenError(Prompt& prompt, int code);
