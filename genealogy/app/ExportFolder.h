#pragma once

#include <QString>

// Where the exports of the window go: the folder of the last file an
// export wrote, kept in the program's settings; before any, the user's
// documents folder (the home folder where the desktop names none).
class ExportFolder {
public:
    [[nodiscard]] static QString Folder();
    // `writtenFile`'s folder becomes the one the next export starts in.
    static void Remember(const QString& writtenFile);
};
