/*
 * Compares the messages for the outcomes of making a genealogy, without making one. Creation
 * builds the result by hand around a fixed path, and GenealogyCreationMessage turns it into the
 * text that is checked.
 */
#include "GenealogyCreationMessage.h"

#include "ChineseText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

const QString kTree = QStringLiteral("/home/a/data/lin.tre");

// The failure matters only for FileNotWritten, so the other outcomes can leave it at Ok.
GenealogyCreation Creation(GenealogyCreationOutcome outcome,
                           TreeFileStatus failure = TreeFileStatus::Ok()) {
    return {outcome, kTree, failure};
}

TEST(GenealogyCreationMessage, AFileNotWrittenIsToldWithItsCause) {
    using O = GenealogyCreationOutcome;
    // The open and write failures carry an errno, whose text goes into the brackets. A name that
    // is too long gets a sentence of its own, and lack of memory is told without a cause.
    const struct {
        TreeFileStatus failure;
        QString message;
    } cases[] = {
        {TreeFileStatus::Failure(TTE_OPEN, ENOENT),
         QStringLiteral("无法创建文件%1！（文件夹不存在）").arg(kTree)},
        {TreeFileStatus::Failure(TTE_WRITE, ENOSPC),
         QStringLiteral("无法创建文件%1！（磁盘已满）").arg(kTree)},
        {TreeFileStatus::Failure(TTE_NOT_A_FILE),
         QStringLiteral("无法创建文件%1！（不是普通文件，也不是设备或管道）").arg(kTree)},
        {TreeFileStatus::Failure(TTE_NAME_TOO_LONG),
         QStringLiteral("无法保存%1：有一个名字长于65535字节，族谱文件容纳不下！").arg(kTree)},
        {TreeFileStatus::Failure(TTE_NO_MEMORY), QStringLiteral("无法创建文件%1！").arg(kTree)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GenealogyCreationMessage(Creation(O::FileNotWritten, c.failure)), c.message)
            << c.failure.error();
}

TEST(GenealogyCreationMessage, EveryOutcomeButSuccessIsToldInChinese) {
    using O = GenealogyCreationOutcome;
    // Success is the one outcome without a message, so an empty text means that there is nothing
    // to tell.
    EXPECT_TRUE(GenealogyCreationMessage(Creation(O::Created)).isEmpty());
    // FileNotWritten comes here with an Ok status, so it must have a text even without a cause. A
    // new outcome has to be added to this list by hand to be checked.
    for (const O outcome :
         {O::EmptyName, O::IllegalCharacter, O::NameTooLong, O::Exists, O::FileNotWritten,
          O::DatabaseNotOpened, O::DetailsNotWritten, O::Cancelled}) {
        const QString message = GenealogyCreationMessage(Creation(outcome));
        EXPECT_FALSE(message.isEmpty()) << int(outcome);
        EXPECT_FALSE(WantsChinese(message)) << message.toStdString();
    }
}

} // namespace
