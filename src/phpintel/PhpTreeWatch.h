#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;

// Watches folders for files written, made, moved or deleted in them (inotify). Qt's file system
// watcher does not report a file of a watched folder written in place, only one replaced, and a
// program may save either way.
class PhpTreeWatch : public QObject
{
    Q_OBJECT

public:
    explicit PhpTreeWatch(QObject *parent = nullptr);
    ~PhpTreeWatch() override;

    // False when the system refuses (no inotify, its watch limit reached).
    bool watch(const QString &folder);
    void clear();
    int count() const { return int(m_folders.size()); }

signals:
    // A file or folder in a watched folder changed (written and closed, made, moved in or out,
    // deleted), or a watched folder itself went.
    void changed(const QString &path);

private:
    void readEvents();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QHash<int, QString> m_folders;   // by watch descriptor
};
