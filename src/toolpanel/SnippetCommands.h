#pragma once

#include <QObject>
#include <QStringList>

class Editor;
class QAction;
class Host;
struct SnippetEntry;

// The snippet commands of the main window: every entry of the built-in catalogue as an action in
// its menu (with its key and tool button), and the two page skeletons of the File menu. Each
// command is one undo step.
class SnippetCommands : public QObject
{
    Q_OBJECT

public:
    explicit SnippetCommands(Host *host);

    // Runs a catalogue entry on the main window's editor.
    void run(const SnippetEntry &entry);
    // Over a selection: the selection becomes the text of a link to "file.html", the quoted
    // address selected. Without one: the entry's template.
    void Hyperlink(const SnippetEntry &entry);
    // The entry's template right after the first "<body" of the document (any ASCII case), or at
    // the caret when there is none.
    void insertAfterBodyTag(const SnippetEntry &entry);

    // The page skeletons replace the document after the save prompt (Cancel there ends them).
    void FileNewHTMLExecute();
    void FileNewPHPExecute();

private:
    void registerEntry(const SnippetEntry &entry);
    void newPage(const QStringList &head, const QString &title, const QStringList &tail);
    Editor &editor() const;

    Host *m_host;
};
