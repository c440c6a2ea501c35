#include "PersonDatabaseMessages.h"

#include "Prompt.h"

void TellDisconnected(Prompt& prompt) {
    prompt.Ask(QStringLiteral("数据库可能已经断开,\r\n请重新连接、然后重试."),
               QStringLiteral("提示"), PromptButtons::Ok, PromptIcon::Information);
}

void TellPersonDatabaseOutcome(Prompt& prompt, const PersonDatabaseOutcome& outcome) {
    switch (outcome.file) {
    case PersonDatabaseFile::Opened:
    case PersonDatabaseFile::Created: break;
    case PersonDatabaseFile::CreateFailed: prompt.Tell(QStringLiteral("数据库创建失败！")); break;
    case PersonDatabaseFile::ConnectFailed: prompt.Tell(QStringLiteral("连接数据库失败！")); break;
    }
    for (int lookup = 0; lookup < outcome.table.unreadableLookups; ++lookup) {
        TellDisconnected(prompt);
        TellDisconnected(prompt);
    }
    if (outcome.table.table == PersonTable::CreateFailed)
        prompt.Tell(QStringLiteral("创建人员信息数据库表失败！"));
}

void TellPasswordChange(Prompt& prompt, const PasswordChangeOutcome& outcome) {
    if (outcome.result == PasswordChange::Refused)
        prompt.Tell(QStringLiteral("error descirbe: ") + outcome.engineError);
}
