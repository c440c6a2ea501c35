#include "ConsoleCommands.h"
#include "ConsolePrompt.h"
#include "ConvertWindowEntry.h"
#include "EraTable.h"
#include "WindowSystem.h"

#include <QCoreApplication>

#include <optional>

int main(int argc, char** argv) {
    // The command-line uses need no display, so they run before any window
    // system is touched, and without the window library.
    if (IsConsoleCommand(argc, argv)) {
        QCoreApplication app(argc, argv);
        ConsolePrompt prompt(stderr);
        std::optional<EraTable> table;
        const auto eras = [&]() -> const EraTable& {
            if (!table) {
                table.emplace();
                table->LoadEraTable(prompt);
            }
            return *table;
        };
        return RunConsoleCommand(QCoreApplication::arguments().mid(1), eras, stdout, stderr);
    }
    if (!WindowSystemNamed(argc, argv))
        return TellNoWindowSystem("keldo-convert");
    return RunConvertWindow(argc, argv, "keldo-convert");
}
