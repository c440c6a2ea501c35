#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// A handler of Qt's URL services that keeps every address it is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // Invokable by its name, as the desktop services call a handler.
    Q_INVOKABLE void Open(const QUrl& url) { opened << url; }

    QList<QUrl> opened;
};
