#include "WindowChoice.h"

#include <gtest/gtest.h>

namespace {

// A desktop as Xvfb shows it without a window manager: Qt's hidden helper
// window, a tool tip, a main window, a message box and another program.
const std::vector<TopLevelWindow> kDesktop = {
    {1, 41, QStringLiteral("Qt Selection Owner"), false, QRect(0, 0, 3, 3)},
    {2, 41, QStringLiteral(""), true, QRect(50, 50, 80, 20)},
    {3, 41, QStringLiteral("Morva族谱 - 林氏"), true, QRect(0, 0, 960, 640)},
    {4, 41, QStringLiteral("Morva族谱"), true, QRect(400, 300, 200, 100)},
    {5, 77, QStringLiteral("Tellyr"), true, QRect(300, 200, 420, 380)},
    {6, 0, QStringLiteral("Tellyr"), true, QRect(0, 0, 0, 0)},
    {7, 88, QStringLiteral("Morva族谱 - 张氏"), false, QRect(0, 0, 960, 640)},
};

TEST(WindowChoice, TakesTheLargestShownWindowThatMatches) {
    const struct {
        WindowQuery query;
        std::optional<quint32> id;
    } cases[] = {
        {{41, {}}, 3}, // the main window, not the tool tip
        {{41, QStringLiteral("Morva族谱")}, 3},
        {{0, QStringLiteral("林氏")}, 3},
        {{77, {}}, 5},
        {{0, QStringLiteral("Tellyr")}, 5}, // not the empty one
        {{88, {}}, std::nullopt},           // not mapped yet
        {{77, QStringLiteral("Morva")}, std::nullopt},
        {{99, {}}, std::nullopt},
        {{0, {}}, 3},
    };
    for (const auto& c : cases) {
        const std::optional<size_t> chosen = ChooseWindow(kDesktop, c.query);
        const std::optional<quint32> id =
            chosen ? std::optional<quint32>(kDesktop[*chosen].id) : std::nullopt;
        EXPECT_EQ(id, c.id) << c.query.pid << " " << c.query.title.toStdString();
    }
    EXPECT_FALSE(ChooseWindow({}, {}));
}

TEST(WindowChoice, NamesTheOtherShownWindowsOfTheSameProgram) {
    EXPECT_EQ(OtherWindowsOfItsProgram(kDesktop, 2), (std::vector<size_t>{1, 3}));
    EXPECT_EQ(OtherWindowsOfItsProgram(kDesktop, 4), std::vector<size_t>{});
    EXPECT_EQ(OtherWindowsOfItsProgram(kDesktop, 5), std::vector<size_t>{}); // no pid known
}

} // namespace
