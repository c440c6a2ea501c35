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
    {0, "系统内存或资源不足。"},
    {2, "找不到指定的文件。"},
    {3, "找不到指定的路径。"},
    {5, "系统拒绝访问指定的文件。"},
    {8, "内存不足，无法完成操作。"},
    {11, "可执行文件无效或已损坏。"},
    {26, "发生共享冲突。"},
    {27, "文件关联不完整或无效。"},
    {28, "请求超时，DDE 事务没有完成。"},
    {29, "DDE 事务失败。"},
    {30, "正在处理其他 DDE 事务，这一事务没有完成。"},
    {31, "没有程序与这类文件或地址关联。"},
    {32, "找不到指定的动态链接库。"},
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
            return QString::fromUtf8(error.text);
    return QStringLiteral("发生未知错误（%1）。").arg(code);
}

void ShowOpenError(Prompt& prompt, int code) {
    prompt.Tell(QStringLiteral("无法打开链接：\n\n") + OpenErrorText(code), {},
                PromptIcon::Warning);
}
