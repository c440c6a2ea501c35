/*
 * Turns what happened while opening, saving to or re-keying a person database into Chinese
 * messages for the user. No state is kept: callers hand over an outcome or a connection, and the
 * words are chosen from its enum values, with the engine's own text where no category fits.
 * PersonSaveFailureCause shows nothing itself and returns the words to its caller, and
 * AskCloseGivingUpPersons hands back a decision.
 */
#include "PersonDatabaseMessages.h"

#include "Prompt.h"

#include <QDir>
#include <QFileInfo>

void TellDisconnected(Prompt& prompt) {
    prompt.Ask(QStringLiteral("数据库可能已经断开,\r\n请重新连接、然后重试."),
               QStringLiteral("提示"), PromptButtons::Ok, PromptIcon::Information);
}

namespace {

// A wrong KELDO_DB_PASSWORD and a damaged file used to get the same words.
QString UnopenedText(const PersonDatabaseOutcome& outcome) {
    // Only the last part of the path is told: /data/persons.db appears as persons.db.
    const QString name = QFileInfo(outcome.databasePath).fileName();
    switch (outcome.unopened) {
    case UnopenedDatabase::WrongPassword:
        return QStringLiteral("连接数据库失败！人员数据库“%1”用的是另一个密码：请检查 "
                              "KELDO_DB_PASSWORD 的设置。")
            .arg(name);
    case UnopenedDatabase::Damaged:
        return QStringLiteral("连接数据库失败！人员数据库“%1”已损坏（文件不完整）；"
                              "可以在族谱管理中恢复它的备份。")
            .arg(name);
    case UnopenedDatabase::NotEncrypted:
        return QStringLiteral("连接数据库失败！“%1”不是加密的人员数据库。").arg(name);
    case UnopenedDatabase::Busy:
        return QStringLiteral("连接数据库失败！人员数据库“%1”正被另一个程序使用。").arg(name);
    // This value leaves the switch for the text below that names both possible causes. With no
    // default here, a compiler that checks enum switches can point out a new value that has no
    // case.
    case UnopenedDatabase::WrongPasswordOrDamaged: break;
    }
    return QStringLiteral("连接数据库失败！人员数据库“%1”打不开：密码不对，或者文件已损坏。")
        .arg(name);
}

} // namespace

void TellPersonDatabaseOutcome(Prompt& prompt, const PersonDatabaseOutcome& outcome) {
    // Each check from here on stands alone, so one outcome can bring several messages: a created
    // file whose table failed passes silently here and is told further down.
    switch (outcome.file) {
    case PersonDatabaseFile::Opened:
    case PersonDatabaseFile::Created: break;
    case PersonDatabaseFile::CreateFailed: prompt.Tell(QStringLiteral("数据库创建失败！")); break;
    case PersonDatabaseFile::ConnectFailed: prompt.Tell(UnopenedText(outcome)); break;
    }
    const QString fileName = QFileInfo(outcome.databasePath).fileName();
    if (outcome.schema == PersonSchema::Newer)
        prompt.Tell(QStringLiteral("人员数据库“%1”由较新版本的程序建立，只能以只读方式打开。")
                        .arg(fileName));
    // With unreadableLookups at 2 the user confirms four notices; at 0 there are none.
    for (int lookup = 0; lookup < outcome.table.unreadableLookups; ++lookup) {
        TellDisconnected(prompt);
        TellDisconnected(prompt);
    }
    if (outcome.table.table == PersonTable::CreateFailed)
        prompt.Tell(QStringLiteral("创建人员信息数据库表失败！"));
    // Both values go into one arg call, which fills %1 and %2 together. In chained calls a file
    // name containing "%2" would be filled with the engine's text as well.
    if (outcome.schema == PersonSchema::UpgradeFailed)
        prompt.Tell(QStringLiteral("人员数据库“%1”无法升级到本程序的版本：%2\n它保持原样。")
                        .arg(fileName, outcome.upgradeError));
}

void TellReadOnlyDatabase(Prompt& prompt, const PersonDatabaseOutcome& outcome,
                          const CDbConnection& connection) {
    if (outcome.schema == PersonSchema::Newer || !connection.IsReadOnly())
        return;
    // The full path is shown, with the platform's separators, because the user has to find this
    // file to change its permissions.
    prompt.Tell(QStringLiteral("人员数据库“%1”是只读的，人员资料的修改现在保存不了。\n"
                               "给这个文件加上写入权限后，修改会在下次保存时写入。")
                    .arg(QDir::toNativeSeparators(outcome.databasePath)));
}

QString PersonSaveFailureCause(const CDbConnection& connection) {
    // The connection's own state comes before its last failure: a read-only connection gives this
    // cause even when LastFailure is None.
    if (connection.IsReadOnly())
        return QStringLiteral("人员数据库是只读的");
    switch (connection.LastFailure()) {
    case DbFailure::DiskFull: return QStringLiteral("磁盘已满");
    case DbFailure::ReadOnly: return QStringLiteral("人员数据库是只读的");
    case DbFailure::NoPermission: return QStringLiteral("没有写入权限");
    case DbFailure::Busy: return QStringLiteral("人员数据库正被别的程序占用");
    case DbFailure::Io: return QStringLiteral("磁盘读写出错");
    case DbFailure::None:
    case DbFailure::Other: break;
    }
    // Without a known category the engine's text is used, and 原因不明 stands in when that is empty,
    // so the caller never gets an empty cause.
    return connection.LastError().isEmpty() ? QStringLiteral("原因不明") : connection.LastError();
}

void TellPasswordChange(Prompt& prompt, const PasswordChangeOutcome& outcome) {
    if (outcome.result == PasswordChange::Refused)
        prompt.Tell(QStringLiteral("无法修改数据库密码：") + outcome.engineError);
}

bool AskCloseGivingUpPersons(Prompt& prompt, const QStringList& names) {
    const QString question =
        QStringLiteral("有人员信息未能保存（%1）。\n仍然关闭并放弃这些修改吗？")
            .arg(names.join(QStringLiteral("、")));
    // Only Yes gives the edits up; any other answer counts as a refusal.
    return prompt.Ask(question, {}, PromptButtons::YesNo, PromptIcon::Warning) == PromptAnswer::Yes;
}

void TellPersonEditsGivenUp(Prompt& prompt, const QStringList& names) {
    prompt.Tell(QStringLiteral("有人员信息未能保存（%1），这些修改已放弃。")
                    .arg(names.join(QStringLiteral("、"))));
}
