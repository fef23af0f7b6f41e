#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// The working script a run executes: the document's text as a file in the current folder, so that
// its relative includes, __DIR__ and the include path resolve as the document's own would. It
// exists only while the object lives: it is created under a fresh name no one can guess (never an
// entry that exists already, never through a link: O_EXCL, O_NOFOLLOW), readable by its owner
// only, and removed when the object goes, whatever became of the run (an error, Stop, an engine
// that crashed or was killed). A web server serving the folder meanwhile never finds it by name.
class WorkingScript
{
public:
    // Throws AppError when the file cannot be created or written (nothing is left behind then).
    explicit WorkingScript(const QByteArray &bytes);
    ~WorkingScript();
    WorkingScript(const WorkingScript &) = delete;
    WorkingScript &operator=(const WorkingScript &) = delete;

    // The names the engine may give it in its messages: the absolute path (the first, the one to
    // run it by), and the path with links resolved.
    QStringList paths() const { return m_paths; }

private:
    void remove();

    int m_folder = -1;
    QByteArray m_name;
    QStringList m_paths;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
