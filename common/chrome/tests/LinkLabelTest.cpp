/*
 * Clicks links with simulated mouse events and checks the colour, the geometry and the message
 * left in a scripted prompt. Opener replaces PATH with a temporary folder, so UrlOpener finds the
 * script a test installed there or nothing. That script writes its argument count and first
 * argument to a file beside itself, which Arguments reads back. RunUrlOpener waits for a quick
 * script to end, so its outcome can be checked right after the click.
 */
#include "LinkLabel.h"

#include "LinkTarget.h"
#include "ScriptedPrompt.h"
#include "UrlCatcher.h"

#include <QDesktopServices>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Codes 4 and -1 have no row in kOpenErrors, so they reach the fallback, which puts the number
// into its text.
TEST(ShowOpenError, ExplainsEveryCode) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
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
        {4, "发生未知错误（4）。"},
        {-1, "发生未知错误（-1）。"},
    };
    for (const auto& c : cases) {
        ScriptedPrompt prompt;
        ShowOpenError(prompt, c.code);
        ASSERT_EQ(prompt.shown().size(), 1u);
        EXPECT_EQ(prompt.shown()[0].text,
                  QStringLiteral("无法打开链接：\n\n") + QString::fromUtf8(c.text));
        EXPECT_EQ(prompt.shown()[0].buttons, PromptButtons::Ok);
        EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Warning);
    }
}

class Link : public testing::Test {
protected:
    ScriptedPrompt prompt;
    // Links are locals of each test and so are destroyed before this parent; they leave its child
    // list first, and it never deletes an object on the stack.
    QWidget parent;
};

TEST_F(Link, TakesItsTargetFromItsTextAndShowsItAsTooltip) {
    CLinkLabel link(prompt, QStringLiteral("https://example.org/"), &parent);
    EXPECT_EQ(link.target(), QStringLiteral("https://example.org/"));
    EXPECT_EQ(link.toolTip(), link.target());
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(0, 0, 238));
    EXPECT_TRUE(link.font().underline());
    EXPECT_EQ(link.cursor().shape(), Qt::ArrowCursor);

    // The text was already set, so a new target changes the tooltip but not the words shown.
    link.SetTarget(QStringLiteral("mailto:a@example.org"));
    EXPECT_EQ(link.toolTip(), QStringLiteral("mailto:a@example.org"));
    EXPECT_EQ(link.text(), QStringLiteral("https://example.org/"));
    link.SetLinkCursor(Qt::PointingHandCursor);
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    link.SetUnderlined(false);
    EXPECT_FALSE(link.font().underline());

    CLinkLabel textless(prompt, {}, &parent, QStringLiteral("https://example.org/x"));
    EXPECT_EQ(textless.text(), QStringLiteral("https://example.org/x"));
}

TEST_F(Link, FitsToItsTextByItsAlignment) {
    // Larger than the text, so fitting has to shrink it. QRect's right edge is inclusive: 20 + 300
    // - 1 = 319 must survive for right-aligned text, while the centre (169, 50) may shift by a
    // pixel where the spare width or height is odd.
    const QRect start(20, 30, 300, 41);
    const struct {
        Qt::Alignment align;
        const char* what;
    } cases[] = {{Qt::AlignLeft | Qt::AlignTop, "left"},
                 {Qt::AlignHCenter | Qt::AlignVCenter, "centred"},
                 {Qt::AlignRight | Qt::AlignTop, "right"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLinkLabel link(prompt, QStringLiteral("Another program 1.0"), &parent);
        link.setAlignment(c.align);
        link.setGeometry(start);
        link.FitToText();
        const QFontMetrics metrics(link.font());
        const int width = metrics.horizontalAdvance(link.text());
        const int height = metrics.height();
        const QRect fitted = link.geometry();
        EXPECT_NEAR(fitted.width(), width, 1);
        EXPECT_NEAR(fitted.height(), height, 1);
        if (c.align & Qt::AlignHCenter) {
            EXPECT_NEAR(fitted.center().x(), start.center().x(), 1);
            EXPECT_NEAR(fitted.center().y(), start.center().y(), 1);
        } else {
            EXPECT_EQ(fitted.top(), start.top());
            if (c.align & Qt::AlignRight)
                EXPECT_EQ(fitted.right(), start.right());
            else
                EXPECT_EQ(fitted.left(), start.left());
        }
    }
}

TEST_F(Link, StaysAsPlacedWhenFittingIsOff) {
    CLinkLabel link(prompt, QStringLiteral("text"), &parent);
    link.SetFitToText(false);
    link.setGeometry(5, 6, 200, 50);
    // Comes after setGeometry, so a refit caused by the new target would show in the rectangle.
    link.SetTarget(QStringLiteral("https://example.org/"));
    EXPECT_EQ(link.geometry(), QRect(5, 6, 200, 50));
}

// A PATH of a temporary folder only, where a test puts the opener it wants
// as xdg-open: a shell script that records its arguments and ends as told.
class Opener : public testing::Test {
protected:
    // PATH belongs to the whole process, so TearDown must put it back for later tests. Meanwhile
    // scripts can call only shell builtins or programs named by full path, such as /bin/sleep.
    void SetUp() override {
        savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()));
    }
    void TearDown() override { qputenv("PATH", savedPath); }

    void Install(const char* body) {
        QFile script(dir.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The arguments are recorded before the body runs, so they are kept even when the body
        // kills the shell. Both writes truncate, which lets a loop install one script after
        // another without old contents remaining.
        script.write(QByteArray("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\n") + body +
                     "\n");
        script.close();
        // findExecutable passes over a file without execute permission, and UrlOpener would then
        // come back empty.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Arguments() const {
        QFile args(dir.filePath(QStringLiteral("xdg-open.args")));
        return args.open(QIODevice::ReadOnly) ? QString::fromUtf8(args.readAll()) : QString();
    }

    QTemporaryDir dir;
    QByteArray savedPath;
    ScriptedPrompt prompt;
    QWidget parent;
};

TEST_F(Opener, AnOpenedTargetTurnsVisited) {
    Install("exit 0");
    CLinkLabel link(prompt, QStringLiteral("https://example.org/page"), &parent);
    parent.show();
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(Arguments(), QStringLiteral("1\nhttps://example.org/page\n"));
    EXPECT_TRUE(link.visited());
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(85, 26, 139));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(Opener, AnOpenerThatFailsIsToldAndTheLinkStaysUnvisited) {
    // Statuses 2 and 3 map to codes 2 and 31, and 4 falls to the default, 27. The killed shell has
    // no normal exit, so RunUrlOpener keeps its initial result, also 27.
    const struct {
        const char* body;
        const char* text;
    } cases[] = {
        {"exit 2", "找不到指定的文件。"},
        {"exit 3", "没有程序与这类文件或地址关联。"},
        {"exit 4", "文件关联不完整或无效。"},
        {"kill -9 $$", "文件关联不完整或无效。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Install(c.body);
        ScriptedPrompt told;
        CLinkLabel link(told, QStringLiteral("mailto:a@example.org"), &parent);
        // Starting visited makes the return to unvisited a real change rather than the initial
        // state.
        link.MarkVisited(true);
        parent.show();
        QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(Arguments(), QStringLiteral("1\nmailto:a@example.org\n"));
        EXPECT_FALSE(link.visited());
        EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(0, 0, 238));
        EXPECT_EQ(told.texts(), std::vector<QString>{QStringLiteral("无法打开链接：\n\n") +
                                                     QString::fromUtf8(c.text)});
    }
}

TEST_F(Opener, GetsTheAddressAsOneArgumentWithoutAShell) {
    Install("exit 0");
    ASSERT_EQ(UrlOpener(), dir.filePath(QStringLiteral("xdg-open")));
    // A shell would split this at the space and semicolon and expand $HOME and the backquotes; the
    // recorded count of 1 and the unchanged text rule that out. Calling RunUrlOpener directly
    // skips OpenTarget's URL check.
    const QString target = QStringLiteral("https://example.org/a b;touch \"$HOME/x\" `id`");
    EXPECT_EQ(RunUrlOpener(UrlOpener(), target), kLinkOpened);
    EXPECT_EQ(Arguments(), QStringLiteral("1\n") + target + QLatin1Char('\n'));
}

TEST_F(Opener, OneStillRunningAfterTheWaitHasOpenedTheAddress) {
    Install("/bin/sleep 0.3; exit 4");
    // The wait ends after 50 ms, well before the script's 300 ms, so its later status 4 no longer
    // counts.
    EXPECT_EQ(RunUrlOpener(UrlOpener(), QStringLiteral("https://example.org/"), 50), kLinkOpened);
    // Runs the event loop, which the finished signal and deleteLater need.
    QTest::qWait(600); // it ends, unharmed, and is freed
    EXPECT_EQ(Arguments(), QStringLiteral("1\nhttps://example.org/\n"));
}

TEST_F(Opener, WithoutAnOpenerQtsUrlServicesAreAsked) {
    // With an opener in PATH, OpenTarget would run it and never ask the handler below.
    ASSERT_TRUE(UrlOpener().isEmpty());
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("keldotest"), &catcher, "Open");
    CLinkLabel link(prompt, QStringLiteral("keldotest:page"), &parent);
    parent.show();
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
    // The registration is process-wide and refers to a local object, so it is removed before the
    // catcher goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("keldotest"));
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("keldotest:page"))});
    EXPECT_TRUE(link.visited());
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(Link, AFailedOpeningExplainsAndTurnsUnvisited) {
    // The unclosed bracket makes the host invalid, so OpenTarget returns kLinkFileNotFound before
    // it looks for an opener; the real PATH can stay in place.
    CLinkLabel link(prompt, QStringLiteral("http://[broken"), &parent);
    link.MarkVisited(true);
    parent.show();
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(link.visited());
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(0, 0, 238));
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{QStringLiteral("无法打开链接：\n\n找不到指定的文件。")});
}

} // namespace
