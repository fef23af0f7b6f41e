#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class SkinMessage;
class DocumentText;

// What tells one state of a file on disk from another: a write by another program changes the
// modification time or the size, a replacement by rename (git, most editors) the inode.
struct FileIdentity
{
    bool exists = false;
    qint64 mtimeNs = 0;
    qint64 size = 0;
    quint64 inode = 0;
    quint64 device = 0;

    // The file a path names, its link followed (the document follows its link).
    static FileIdentity of(const QString &path);
    bool operator==(const FileIdentity &other) const = default;
};

// Notices when the document's file is changed on disk by another program: remembers the file's
// identity when the document reads or writes it, and compares it when the file-system watcher
// reports a change and when the program becomes active again. An unmodified document is offered
// to reload; a modified one is told that reloading drops its changes; a deleted file is said once.
// Save over a file that changed since it was read asks first (confirmOverwrite).
//
// Never a storm of questions: a burst of writes (a build writing ten times a second) is asked
// about once it has been quiet for kSettleMs (or after kSettleMaxMs at the latest), one question
// stands at a time, and once the user keeps the editor's text over the disk's, later changes are
// left to the save's question until the document is read or written again.
class DiskWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSettleMs = 250;
    static constexpr int kSettleMaxMs = 2000;

    // reload reads the file into the document again (keeping the caret's line) and throws
    // AppError when it cannot.
    DiskWatch(DocumentText *text, SkinMessage *messages, std::function<void()> reload, QObject *parent);

    // The document now holds path as it is on disk (just read or written); an empty path or
    // "Untitled" stops watching.
    void track(const QString &path);
    QString trackedPath() const { return m_path; }

    // Before Save writes the tracked file: true when it is unchanged since it was read or written,
    // or the user agreed to overwrite the other program's version.
    bool confirmOverwrite();

public slots:
    // Compares the file with what the document read and asks what the user wants.
    void checkNow();

private:
    void noticeChange();
    void settle();
    void watch();

    DocumentText *m_text;
    SkinMessage *m_messages;
    std::function<void()> m_reload;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    qint64 m_settleStarted = 0;
    std::optional<FileIdentity> m_lastSample;
    QString m_path;
    FileIdentity m_known;       // as the document read or wrote it
    bool m_asking = false;
    bool m_userKeptText = false;
    bool m_deletedSaid = false;
};
