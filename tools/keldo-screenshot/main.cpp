// keldo-screenshot: waits for a program's window on an X display, can press
// a few keys in it, and writes a picture of it, as the screen shows it, to
// a PNG file.

#include "KeySender.h"
#include "WindowChoice.h"
#include "XcbWindows.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

constexpr int kPollMs = 100;
constexpr int kKeyPauseMs = 300;

// The parsed command line, with the timeout already turned from seconds into milliseconds.
struct Options {
    WindowQuery query;
    int timeoutMs = 0;
    int settleMs = 0;
    // Empty when no keys are to be pressed; Prepare then settles only once.
    QStringList keys;
    QString out;
};

// Returns only with exactly one output path: the parser ends the process itself for --help and for
// an unknown option, and showHelp does so with status 2 when the path is missing or there are
// several.
Options ParseOptions(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a program's window to a PNG file."));
    parser.addHelpOption();
    const QCommandLineOption pid(QStringLiteral("pid"), QStringLiteral("The program's process id."),
                                 QStringLiteral("id"), QStringLiteral("0"));
    // Not "title": QGuiApplication takes -title for itself on X.
    const QCommandLineOption title(QStringLiteral("window-title"),
                                   QStringLiteral("A part of the window's title."),
                                   QStringLiteral("text"));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     QStringLiteral("Seconds to wait for the window (30)."),
                                     QStringLiteral("seconds"), QStringLiteral("30"));
    const QCommandLineOption settle(QStringLiteral("settle"),
                                    QStringLiteral("Milliseconds to let it paint (1500)."),
                                    QStringLiteral("ms"), QStringLiteral("1500"));
    const QCommandLineOption keys(QStringLiteral("keys"),
                                  QStringLiteral("X key names to press, separated by white space."),
                                  QStringLiteral("names"));
    parser.addOptions({pid, title, timeout, settle, keys});
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("The PNG file to write."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    // simplified() folds each run of white space into one space, so " Down   Return " gives the
    // two names Down and Return, and a blank value gives an empty list.
    return {{parser.value(pid).toLongLong(), parser.value(title)},
            parser.value(timeout).toInt() * 1000,
            parser.value(settle).toInt(),
            parser.value(keys).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts),
            parser.positionalArguments().front()};
}

void PrintError(const QString& message) {
    std::fprintf(stderr, "keldo-screenshot: %s\n", message.toUtf8().constData());
}

QString Describe(const TopLevelWindow& window) {
    return QStringLiteral("\"%1\" (pid %2, %3x%4 at %5,%6)")
        .arg(window.title)
        .arg(window.pid)
        .arg(window.geometry.width())
        .arg(window.geometry.height())
        .arg(window.geometry.x())
        .arg(window.geometry.y());
}

// Whether the matching window showed before the deadline.
bool AwaitWindow(xcb_connection_t* connection, const WindowQuery& query, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // Looks before it tests the deadline, so a timeout of 0 still gets one look. With 250 ms the
    // looks fall at about 0, 100, 200 and 300 ms, plus the time the listings take; the last one
    // still counts although the deadline has passed.
    while (!ChooseWindow(ListTopLevelWindows(connection), query)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

// Copied out of a single listing, so it outlives the list, and the window and its companions are
// from the same look at the screen.
struct ShownWindow {
    TopLevelWindow window;
    QStringList others; // the program's other windows, described
};

// Lists the windows anew on each call, because they may move, resize or close in between. One list
// serves both choices, as the index from ChooseWindow means nothing in another. The result need
// not be the window an earlier call found: a larger match that has appeared since takes its place.
std::optional<ShownWindow> CurrentWindow(xcb_connection_t* connection, const WindowQuery& query) {
    const std::vector<TopLevelWindow> windows = ListTopLevelWindows(connection);
    const std::optional<size_t> chosen = ChooseWindow(windows, query);
    if (!chosen)
        return std::nullopt;
    ShownWindow shown{windows[*chosen], {}};
    for (size_t other : OtherWindowsOfItsProgram(windows, *chosen))
        shown.others.append(Describe(windows[other]));
    return shown;
}

// Lets the window paint, presses the keys and lets it paint again.
bool Prepare(xcb_connection_t* connection, const Options& options) {
    // A window counts as viewable once it is mapped, which can be well before the program has
    // drawn its content.
    QThread::msleep(static_cast<unsigned long>(options.settleMs));
    if (options.keys.isEmpty())
        return true;
    const std::optional<ShownWindow> shown = CurrentWindow(connection, options.query);
    // Stands when no window matches any more; SendKeys overwrites it when a key name is what
    // failed.
    QString problem = QStringLiteral("the window closed");
    if (!shown || !SendKeys(connection, shown->window.id, options.keys, kKeyPauseMs, problem)) {
        PrintError(problem);
        return false;
    }
    QThread::msleep(static_cast<unsigned long>(options.settleMs));
    return true;
}

bool SaveScreenArea(const QRect& area, const QString& path) {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window 0 stands for the whole screen, so the area is read with whatever covers it. Asking
    // for the window's own id would not promise that.
    const QPixmap picture =
        screen ? screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()) : QPixmap();
    if (picture.isNull()) {
        PrintError(QStringLiteral("the screen could not be read"));
        return false;
    }
    // The format is named, so the file is a PNG whatever its extension.
    if (!picture.save(path, "PNG")) {
        PrintError(QStringLiteral("%1 could not be written").arg(path));
        return false;
    }
    return true;
}

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

} // namespace

// Runs in a fixed order: options, connection, wait, keys, second lookup, picture. Each step that
// fails prints its reason and ends with status 1.
int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "xcb"); // the screen to read is the X display's
    // Without an X display a QGuiApplication would abort: the options and
    // their help need none, and the connection below tells what is missing.
    const std::unique_ptr<QCoreApplication> app =
        qEnvironmentVariableIsEmpty("DISPLAY") ? std::make_unique<QCoreApplication>(argc, argv)
                                               : std::make_unique<QGuiApplication>(argc, argv);
    const Options options = ParseOptions(*app);
    // Separate from the connection Qt opens for itself. Being declared after the application, it
    // is closed before the application goes.
    const Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    // xcb_connect does not return null on failure but a connection in an error state, which still
    // has to be disconnected.
    if (xcb_connection_has_error(connection.get())) {
        PrintError(QStringLiteral("no X display"));
        return 1;
    }
    if (!AwaitWindow(connection.get(), options.query, options.timeoutMs)) {
        PrintError(QStringLiteral("no window of pid %1 titled \"%2\" showed")
                       .arg(options.query.pid)
                       .arg(options.query.title));
        return 1;
    }
    if (!Prepare(connection.get(), options))
        return 1;
    // The keys or the settling may have changed the window's place or size, so the area to grab
    // comes from a fresh lookup.
    const std::optional<ShownWindow> shown = CurrentWindow(connection.get(), options.query);
    if (!shown) {
        PrintError(QStringLiteral("the window closed"));
        return 1;
    }
    if (!SaveScreenArea(shown->window.geometry, options.out))
        return 1;
    std::printf("%s: %s\n", options.out.toUtf8().constData(),
                Describe(shown->window).toUtf8().constData());
    // A message box stands in front of the window: the picture is kept to
    // show it, but it is not the window alone.
    for (const QString& other : shown->others)
        PrintError(QStringLiteral("the program shows another window too: ") + other);
    // 3 tells a script that the picture was written but another window of the program was showing,
    // unlike 1, where a step failed.
    return shown->others.isEmpty() ? 0 : 3;
}
