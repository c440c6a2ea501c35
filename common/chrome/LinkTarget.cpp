#include "LinkTarget.h"

#include "Prompt.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

struct OpenError {
    int code;
    const char* text;
};

constexpr OpenError kOpenErrors[] = {
    {0, "The operating system is out\nof memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied\naccess to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {26, "A sharing violation occurred. "},
    {27, "The filename association is\nincomplete or invalid."},
    {28, "The DDE transaction could not\nbe completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being "
         "processed."},
    {31, "There is no application associated\nwith the given filename extension."},
    {32, "The specified dynamic-link library was not found."},
};

} // namespace

int OpenTarget(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    if (target.isEmpty() || !url.isValid())
        return kLinkFileNotFound;
    if (QDesktopServices::openUrl(url))
        return kLinkOpened;
    return StartUrlHandler(target, kLinkNoAssociation);
}

int StartUrlHandler(const QString& target, int noHandler) {
    const QString handler = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (handler.isEmpty())
        return noHandler;
    return QProcess::startDetached(handler, {target}) ? kLinkOpened : kLinkFileNotFound;
}

QString OpenErrorText(int code) {
    for (const OpenError& error : kOpenErrors)
        if (error.code == code)
            return QString::fromLatin1(error.text);
    return QStringLiteral("Unknown Error (%1) occurred.").arg(code);
}

void ShowOpenError(Prompt& prompt, int code) {
    prompt.Tell(QStringLiteral("Unable to open hyperlink:\n\n") + OpenErrorText(code), {},
                PromptIcon::Warning);
}
