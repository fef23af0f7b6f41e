#pragma once

#include "base/SafeWrite.h"

#include <QObject>
#include <QString>

class DiskWatch;
class DocumentText;
class QsciScintilla;
class FileDialog;
class Highlighters;
class QComboBox;
class SkinMessage;
class QWidget;

// The current document: its file name and caption, the save prompt, open, save, save as, new,
// and the choice of highlighter. Commands that replace the document run CheckFileSave first;
// Cancel there throws SilentAbort, which ends the calling command without a message.
class Document : public QObject
{
    Q_OBJECT

public:
    Document(DocumentText *text, Highlighters *highlighters, SkinMessage *messages, QWidget *owner);

    static QString untitled();
    static QString captionFor(const QString &fileName);

    QString FileName() const { return m_fileName; }
    bool hasFile() const { return m_fileName != untitled(); }
    void SetFileName(const QString &name);
    QString caption() const { return captionFor(m_fileName); }

    void CheckFileSave();
    void PerformFileOpen(const QString &name);
    void FileOpen();
    // False when the user called the save off (file dialog cancelled, overwrite declined).
    bool FileSave();
    bool FileSaveAs();
    void FileNew();
    void NewFromClipboard1Click();
    // The blank document: empty, the caret at its start, not modified.
    void blank();
    void combohighChange(int index);

    // Writes the document to path (SafeWrite: never left half written, the file keeps its owner,
    // permissions, attributes and links); FileName and the modified flag are not touched. A file the
    // program names itself (the backup, the preview) is written with RefuseLinks.
    void writeFile(const QString &path, SafeWrite::Links links = SafeWrite::FollowLinks) const;
    // Save and Save As: writeFile, asking first whether to write UTF-8 when the text no longer
    // fits the file's 8-bit code page (No throws SilentAbort with nothing written).
    void saveTo(const QString &path);
    // "Open Dir": the folder of the last opened file, with a trailing slash.
    void Savedirs(const QString &fileName);
    // Savedirs, telling the user once per session when the settings cannot be written.
    void rememberFolder(const QString &fileName);
    void Readdirs();

    FileDialog *OpenDialog() const { return m_openDialog; }
    FileDialog *SaveDialog() const { return m_saveDialog; }
    QComboBox *combohigh() const { return m_combohigh; }
    // Tells of changes another program makes to the document's file.
    DiskWatch *diskWatch() const { return m_diskWatch; }
    // Reads the document's file again, the caret kept on its line; not modified afterwards.
    void reloadFromDisk();

    static const char *const kOpenFilter;
    static const char *const kSaveFilter;

signals:
    void captionChanged(const QString &caption);
    // Before a file replaces the document (the bookmarks of the old one go).
    void aboutToOpen();
    // After a file was opened: recent files, the file explorer.
    void fileOpened(const QString &fileName);
    // Save reports its progress on the status gauge.
    void progress(int percent);
    // The document was replaced by a file: bring the editor page to the front.
    void showEditor();
    // Save or Save As wrote the document to its file (FileName).
    void saved(const QString &fileName);

private:
    void selectHighlighter(int index);
    void loadText(class QFile &file);

    DocumentText *m_text;
    QsciScintilla *m_editor;
    Highlighters *m_highlighters;
    SkinMessage *m_messages;
    QString m_fileName;
    FileDialog *m_openDialog;
    FileDialog *m_saveDialog;
    QComboBox *m_combohigh;
    DiskWatch *m_diskWatch;
    bool m_rememberFailureShown = false;
};
