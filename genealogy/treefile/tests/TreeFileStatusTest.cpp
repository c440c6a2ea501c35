/*
 * Pins how a TreeFileStatus is built and compared: success is the default value with system error
 * 0, while a failure keeps the error and errno it was given, with 0 standing in for an errno left
 * out.
 */
#include "TreeFileError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(TreeFileStatus, SuccessIsOkAndEqualsTheDefault) {
    EXPECT_TRUE(TreeFileStatus().ok());
    EXPECT_TRUE(TreeFileStatus::Ok().ok());
    EXPECT_EQ(TreeFileStatus::Ok(), TreeFileStatus());
    EXPECT_EQ(TreeFileStatus::Ok().sysError(), 0);
}

TEST(TreeFileStatus, AFailureCarriesItsErrorAndErrno) {
    struct Case {
        TREE_TYPE_ERROR error;
        int sysError;
    } cases[] = {
        {TTE_NO_MEMORY, 0}, {TTE_OPEN, ENOENT}, {TTE_WRITE, ENOSPC}, {TTE_TOO_MANY_NODES, 0}};
    for (const Case& c : cases) {
        const TreeFileStatus status = TreeFileStatus::Failure(c.error, c.sysError);
        EXPECT_FALSE(status.ok()) << c.error;
        EXPECT_EQ(status.error(), c.error);
        EXPECT_EQ(status.sysError(), c.sysError);
        EXPECT_NE(status, TreeFileStatus::Ok()) << c.error;
    }
    EXPECT_EQ(TreeFileStatus::Failure(TTE_EMPTY).sysError(), 0);
    // Equality takes in the errno as well, so two TTE_OPEN failures with different reasons are
    // different statuses.
    EXPECT_NE(TreeFileStatus::Failure(TTE_OPEN, ENOENT), TreeFileStatus::Failure(TTE_OPEN, EACCES));
}

} // namespace
