/*
 * Builds the paths of a workspace and its files as strings, and picks the workspace from the
 * environment, the program folder or the user's data folder. Folders pass through
 * WithTrailingSlash before a name is joined on, so callers may leave the last slash out. Only
 * MakeWorkspaceFolders changes the disk; WorkspaceFor and ToolProgramDirFor just look whether a
 * folder exists.
 */
#include "Workspace.h"

#include "CodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString WithTrailingSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString GetAppDir() {
    return WorkspaceFor(GetProgramDir());
}

QString WorkspaceFor(const QString& programDir) {
    const QString home = qEnvironmentVariable("KELDO_HOME");
    // A relative KELDO_HOME is taken from the current directory, so the result is absolute either
    // way.
    if (!home.isEmpty())
        return WithTrailingSlash(QDir(home).absolutePath());
    if (QFileInfo(DataFolder(programDir)).isDir())
        return WithTrailingSlash(programDir);
    QString userData = qEnvironmentVariable("XDG_DATA_HOME");
    if (userData.isEmpty() || QDir::isRelativePath(userData))
        userData = QDir::homePath() + QStringLiteral("/.local/share");
    return WithTrailingSlash(userData) + QStringLiteral("keldo/");
}

QString GetProgramDir() {
    return WithTrailingSlash(QCoreApplication::applicationDirPath());
}

QString ToolProgramDirFor(const QString& toolDir) {
    if (QFileInfo(WithTrailingSlash(toolDir) + QStringLiteral("Convert")).isDir())
        return WithTrailingSlash(toolDir);
    // cleanPath drops a trailing slash, so the slash is put back after it.
    return WithTrailingSlash(QDir::cleanPath(WithTrailingSlash(toolDir) +
                                             QStringLiteral(KELDO_PROGRAM_DIR_FROM_BINDIR)));
}

QString ToolProgramDir() {
    return ToolProgramDirFor(GetProgramDir());
}

QString ConvertProgramPath(const QString& programDir) {
    return WithTrailingSlash(programDir) + QStringLiteral("Convert/Convert");
}

bool MakeWorkspaceFolders(const QString& workspace) {
    bool made = true;
    // mkpath stands before "&& made", so config/ is still tried after data/ has failed.
    for (const QString& folder : {DataFolder(workspace), ConfigFolder(workspace)})
        made = QDir().mkpath(folder) && made;
    return made;
}

QString DataFolder(const QString& workspace) {
    return WithTrailingSlash(workspace) + QStringLiteral("data");
}

QString ConfigFolder(const QString& workspace) {
    return WithTrailingSlash(workspace) + QStringLiteral("config");
}

QString ConfigFilePath(const QString& workspace) {
    return ConfigFolder(workspace) + QStringLiteral("/sys.cfg");
}

QString TreeFilePathOf(const QString& workspace, const CodePageText& name) {
    return DataFolder(workspace) + QLatin1Char('/') + codepage::Decode(name) +
           QStringLiteral(".tre");
}

QString DatabasePathOf(const QString& treePath) {
    return ReplaceExtension(treePath, QStringLiteral("mdb"));
}

QString FileTitleOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString ReplaceExtension(const QString& path, const QString& extension) {
    // A dot before nameStart belongs to a folder. In "/a.b/abctre" nameStart is 5 and the dot is
    // at 2, so the whole path is the stem and "mdb" gives "/a.b/abctre.mdb". Without a slash
    // nameStart is 0.
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= nameStart ? path.left(dot) : path;
    return stem + QLatin1Char('.') + extension;
}
