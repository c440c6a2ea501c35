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

// The exit statuses xdg-open documents for a missing file and for a
// missing program; its others (a wrong call, a failed action) and those of
// any opener in its place are a broken association.
int OpenerFailure(int exitCode) {
    switch (exitCode) {
    case 2: return kLinkFileNotFound;
    case 3: return kLinkNoAssociation;
    default: return kLinkBadAssociation;
    }
}

} // namespace

int OpenTarget(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    if (target.isEmpty() || !url.isValid())
        return kLinkFileNotFound;
    const QString opener = UrlOpener();
    if (!opener.isEmpty())
        return RunUrlOpener(opener, target);
    return QDesktopServices::openUrl(url) ? kLinkOpened : kLinkNoAssociation;
}

QString UrlOpener() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

// Qt's URL services start the opener without waiting for it, and so call
// an address opened that the opener then fails to show; the opener is run
// here instead, to hear how it ended.
int RunUrlOpener(const QString& opener, const QString& target, int waitMs) {
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(opener, {target});
    if (!process->waitForStarted()) {
        delete process;
        return kLinkFileNotFound;
    }
    if (!process->waitForFinished(waitMs)) {
        // A browser may stay in the opener's place for as long as it runs;
        // the process is left to it, never killed, and freed once it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return kLinkOpened;
    }
    int result = kLinkBadAssociation; // it crashed
    if (process->exitStatus() == QProcess::NormalExit)
        result = process->exitCode() == 0 ? kLinkOpened : OpenerFailure(process->exitCode());
    delete process;
    return result;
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
