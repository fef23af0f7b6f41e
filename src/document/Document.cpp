/*
 * Moves one document between the editor and the disk and keeps its name, encoding, watch state and
 * modified flag in step. Opening and reloading both go through loadText, which feeds the bytes to
 * DocumentText; saving goes from FileSave or FileSaveAs through saveTo to writeFile. After a
 * successful read or write the callers record the file with DiskWatch and then clear the modified
 * flag, so a failure leaves both as they were. FileOpen and FileNew run CheckFileSave before they
 * replace the text, and an exception from it ends the whole command.
 */
#include "document/Document.h"

#include "base/AppError.h"
#include "base/FileDialogs.h"
#include "base/SkinMessage.h"
#include "base/SafeWrite.h"
#include "document/DiskWatch.h"
#include "document/Highlighters.h"
#include "document/DocumentFile.h"
#include "document/DocumentText.h"
#include "settings/SettingsKeys.h"

#include <Qsci/qsciscintilla.h>

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

const char *const Document::kOpenFilter =
    "All Supported Types|*.htm;*.html;*.php;*.php3;*.php4;*.txt;*.sql|HTML Files (*.htm;*.html)|*.htm;*.html|"
    "PHP Files (*.php;*.php3;*.php4)|*.php;*.php3;*.php4|Text Files (*.txt)|*.txt|SQL Files (*.sql)|*.sql|"
    "JavaScript Files(*.js)|*.js|All Files|*.*";
// FileSaveAs compares filterIndex with 1, the value the constructor sets, so reordering these
// entries changes which filter adds ".php".
const char *const Document::kSaveFilter =
    "All Supported Types (*.htm;*.html;*.php;*.php3;*.php4;*.txt)|*.htm;*.html;*.php;*.php3;*.php4;*.txt;*.sql|"
    "HTML Files (*.htm;*.html)|*.htm;*.html|PHP Files (*.php;*.php3;*.php4)|*.php;*.php3;*.php4|"
    "Text Files (*.txt)|*.txt|SQL Files (*.sql)|*.sql|All Files (*.*)|*.*";

Document::Document(DocumentText *text, Highlighters *highlighters, SkinMessage *messages, QWidget *owner)
    : QObject(owner), m_text(text), m_editor(text->view()), m_highlighters(highlighters), m_messages(messages),
      m_fileName(untitled())
{
    setObjectName(QStringLiteral("document"));
    m_openDialog = new FileDialog(FileDialog::Open, QStringLiteral("OpenDialog"), owner);
    m_openDialog->title = tr("Open file");
    m_openDialog->filter = QString::fromLatin1(kOpenFilter);
    m_saveDialog = new FileDialog(FileDialog::Save, QStringLiteral("SaveDialog"), owner);
    m_saveDialog->title = tr("Save file");
    m_saveDialog->filter = QString::fromLatin1(kSaveFilter);
    m_saveDialog->filterIndex = 1;
    m_saveDialog->fileName = QStringLiteral("untitled.php");

    m_combohigh = new QComboBox(owner);
    m_combohigh->setObjectName(QStringLiteral("combohigh"));
    m_combohigh->addItems(Highlighters::chooserEntries());
    // activated fires for the user's choice alone, not for setCurrentIndex, so PerformFileOpen and
    // selectHighlighter can move the chooser without coming back here.
    connect(m_combohigh, &QComboBox::activated, this, &Document::combohighChange);
    m_diskWatch = new DiskWatch(m_text, messages, [this] { reloadFromDisk(); }, this);
}

// hasFile compares m_fileName with this text, so a document without a file must take its name from
// here.
QString Document::untitled()
{
    return tr("Untitled");
}

QString Document::captionFor(const QString &fileName)
{
    return QStringLiteral("%1 - %2").arg(QFileInfo(fileName).fileName(), QStringLiteral("Dorvane Veltrano"));
}

// Naming the path already tracked leaves the watch running, and any other name stops it. Callers
// that have just read or written the file therefore call track afterwards.
void Document::SetFileName(const QString &name)
{
    // A name given without reading or writing its file (a recovered journal, New) says nothing of
    // the file's state on disk.
    if (name != m_diskWatch->trackedPath())
        m_diskWatch->track(QString());
    m_fileName = name;
    emit captionChanged(caption());
}

// A normal return means the caller may replace the text: it was unmodified, the user answered No,
// or the save went through. Errors from the save itself pass on to the caller too.
void Document::CheckFileSave()
{
    if (!m_editor->isModified())
        return;
    const auto answer = m_messages->messageDlg(tr("Save changes to %1?").arg(m_fileName),
                                               SkinMessage::Confirmation, SkinMessage::YesNoCancel);
    if (answer == SkinMessage::Cancel)
        throw SilentAbort();
    // A save the user then called off (the file dialog or the overwrite question) ends the command
    // that asked, as Cancel does: going on would drop the edits the user meant to keep.
    if (answer == SkinMessage::Yes && !FileSave())
        throw SilentAbort();
}

// Does not ask about unsaved changes; FileOpen does that before calling. The name and the tracked
// file change only once the text has loaded.
void Document::PerformFileOpen(const QString &name)
{
    emit aboutToOpen();
    const QFileInfo info(name);
    if (info.isDir())
        throw AppError(tr("Cannot open file \"%1\". It is a folder.").arg(QDir::toNativeSeparators(name)));
    // Stays outside the try because openRegular's messages already name the file, while those from
    // loadText carry only the reason.
    const std::unique_ptr<QFile> opened = DocumentFile::openRegular(name);
    QFile &file = *opened;
    try {
        loadText(file);
    } catch (const AppError &e) {
        throw AppError(tr("Cannot read file \"%1\". %2").arg(QDir::toNativeSeparators(name), e.message()));
    }
    file.close();
    // The absolute path is needed because setCurrent below moves the working directory. With /w
    // current, "a/b.php" is stored as /w/a/b.php; kept relative, it would mean /w/a/a/b.php once
    // the directory is /w/a.
    SetFileName(info.absoluteFilePath());
    m_diskWatch->track(m_fileName);
    // Loading gave the text the editor's lexer; only another one costs a pass over the text.
    const int index = Highlighters::chooserIndexForFile(name);
    if (m_highlighters->lexer(index) == m_editor->lexer())
        m_combohigh->setCurrentIndex(index);
    else
        selectHighlighter(index);
    m_editor->setModified(false);
    // Comes before the visibility test, so that an editor page brought to the front by this signal
    // can take the focus.
    emit showEditor();
    if (m_editor->isVisible())
        m_editor->setFocus();
    rememberFolder(m_fileName);
    emit fileOpened(m_fileName);
    QDir::setCurrent(info.absolutePath());
    if (m_text->looksBinary())
        m_messages->information(tr("\"%1\" looks like a binary file (it holds NUL bytes). It is kept byte for byte: "
                                   "saving changes only what you edit.")
                                    .arg(QDir::toNativeSeparators(m_fileName)));
}

namespace {

// Nothing for UTF-8 and the 8-bit code page, which writeFile takes as the sign to write the text
// straight to the file.
std::optional<QStringConverter::Encoding> wideForm(DocumentText::FileEncoding encoding)
{
    switch (encoding) {
    case DocumentText::FileEncoding::Utf16LE: return QStringConverter::Utf16LE;
    case DocumentText::FileEncoding::Utf16BE: return QStringConverter::Utf16BE;
    case DocumentText::FileEncoding::Utf32LE: return QStringConverter::Utf32LE;
    case DocumentText::FileEncoding::Utf32BE: return QStringConverter::Utf32BE;
    default: return std::nullopt;
    }
}

// The reverse of wideForm. The default stands for UTF-16LE, since wideEncoding never yields UTF-8.
DocumentText::FileEncoding fileEncodingOf(QStringConverter::Encoding wide)
{
    switch (wide) {
    case QStringConverter::Utf16BE: return DocumentText::FileEncoding::Utf16BE;
    case QStringConverter::Utf32LE: return DocumentText::FileEncoding::Utf32LE;
    case QStringConverter::Utf32BE: return DocumentText::FileEncoding::Utf32BE;
    default: return DocumentText::FileEncoding::Utf16LE;
    }
}

} // namespace

// Replaces the text and its encoding only; the name, the watch and the modified flag are left to
// the callers.
void Document::loadText(QFile &file)
{
    // A UTF-16 or UTF-32 file is its text: the rules for text apply to it and it is written back
    // in its form. Bytes after a mark that are not text in that form are loaded as they are.
    if (const auto wide = DocumentFile::wideEncoding(file)) {
        if (std::optional<QByteArray> utf8 = DocumentFile::readWide(file, *wide)) {
            QBuffer buffer(&*utf8);
            buffer.open(QIODevice::ReadOnly);
            m_text->loadFrom(buffer, utf8->size());
            // Must follow loadFrom, which sets the encoding itself and would record that of the
            // UTF-8 buffer instead of the file's.
            m_text->setFileEncoding(fileEncodingOf(*wide));
            return;
        }
        // readWide has read to the end, so the plain load must start again from the first byte,
        // mark included. The five bytes FF FE 41 00 42 are marked UTF-16LE, but 5 % 2 leaves 1, so
        // all five are loaded as they stand.
        if (!file.seek(0))
            throw AppError(file.errorString());
    }
    m_text->loadFrom(file, file.size());
}

void Document::rememberFolder(const QString &fileName)
{
    // The document is open (or the program closing) whether or not the settings can be written;
    // the user hears once that the folder is not remembered.
    try {
        Savedirs(fileName);
    } catch (const AppError &e) {
        if (!m_rememberFailureShown) {
            m_rememberFailureShown = true;
            m_messages->error(e.message());
        }
    }
}

void Document::FileOpen()
{
    CheckFileSave();
    if (m_openDialog->execute())
        PerformFileOpen(m_openDialog->fileName);
    emit progress(100);
    emit progress(0);
}

void Document::writeFile(const QString &path, SafeWrite::Links links) const
{
    SafeWrite file(path, links);
    file.open();
    try {
        if (const auto wide = wideForm(m_text->fileEncoding())) {
            // The wide forms are converted in one piece from a UTF-8 copy in memory, so such a
            // save briefly holds the text several times over.
            QBuffer utf8;
            utf8.open(QIODevice::WriteOnly);
            m_text->writeTo(utf8);
            const QByteArray bytes = DocumentFile::encodeWide(utf8.data(), *wide);
            // A short count and the -1 of a failed write both differ from the size, so one test
            // catches either.
            if (file.device().write(bytes) != bytes.size())
                throw AppError(file.device().errorString());
        } else {
            m_text->writeTo(file.device());
        }
    } catch (const AppError &e) {
        file.cancel();
        throw AppError(tr("Cannot write file \"%1\". %2").arg(QDir::toNativeSeparators(path), e.message()));
    }
    // Reached only when the whole text was written. Being outside the try, an error from commit
    // keeps its own message and does not lead to cancel.
    file.commit();
}

bool Document::FileSave()
{
    bool saved = true;
    if (!hasFile()) {
        saved = FileSaveAs();
    } else {
        // Has to be asked before writing, while the file on disk can still be compared with what
        // the document last read or wrote.
        if (!m_diskWatch->confirmOverwrite())
            return false;
        // If this throws, the text stays modified and the watch keeps the old identity, so nothing
        // is taken for saved.
        saveTo(m_fileName);
        m_diskWatch->track(m_fileName);
        m_editor->setModified(false);
        // The local variable saved hides the signal of the same name, hence this->.
        emit this->saved(m_fileName);
    }
    emit progress(100);
    emit progress(0);
    return saved;
}

bool Document::FileSaveAs()
{
    if (!m_saveDialog->execute())
        return false;
    QString target = m_saveDialog->fileName;
    // Done before the existence test so that the overwrite question is about the final name:
    // "page" becomes "page.php", while "page.txt" stays as it is.
    if (QFileInfo(target).suffix().isEmpty() && m_saveDialog->filterIndex == 1)
        target += QStringLiteral(".php");
    if (QFileInfo::exists(target)) {
        const auto answer = m_messages->messageDlg(tr("OK to overwrite %1").arg(target),
                                                   SkinMessage::Confirmation, SkinMessage::YesNoCancel);
        if (answer != SkinMessage::Yes)
            return false;
    }
    try {
        // Besides write errors this throws SilentAbort when the user refuses UTF-8. The catch-all
        // makes the dialog forget its choice in either case and passes the exception on.
        saveTo(target);
    } catch (...) {
        m_saveDialog->forgetChoice();
        throw;
    }
    SetFileName(QFileInfo(target).absoluteFilePath());
    m_diskWatch->track(m_fileName);
    m_editor->setModified(false);
    emit saved(m_fileName);
    return true;
}

void Document::reloadFromDisk()
{
    // Both positions are taken before loading, which replaces the text they refer to.
    const int line = m_text->caretLine();
    const int firstVisible = m_editor->firstVisibleLine();
    const std::unique_ptr<QFile> opened = DocumentFile::openRegular(m_fileName);
    try {
        loadText(*opened);
    } catch (const AppError &e) {
        throw AppError(tr("Cannot read file \"%1\". %2").arg(QDir::toNativeSeparators(m_fileName), e.message()));
    }
    m_diskWatch->track(m_fileName);
    m_editor->setModified(false);
    m_editor->setCursorPosition(std::min(line, m_editor->lines() - 1), 0);
    m_editor->setFirstVisibleLine(firstVisible);
}

void Document::FileNew()
{
    CheckFileSave();
    // This name is not the tracked path, so the old file is no longer watched, and the next Save
    // goes to FileSaveAs.
    SetFileName(untitled());
    blank();
}

void Document::blank()
{
    // Empty: a saved page begins with what the user typed (a PHP page's header() works only
    // when nothing at all precedes its "<?php").
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    m_text->loadFrom(buffer, bytes.size());
    // Set after loading, because loadFrom records a break style of its own.
    m_text->setLineBreakStyle(LineBreakStyle::CRLF);
    m_editor->setModified(false);
}

void Document::NewFromClipboard1Click()
{
    FileNew();
    // Not reached when the user cancels in FileNew. Pasting after the modified flag was cleared
    // makes the pasted text count as unsaved.
    m_editor->paste();
}

void Document::combohighChange(int index)
{
    selectHighlighter(index);
    if (m_editor->isVisible())
        m_editor->setFocus();
}

void Document::selectHighlighter(int index)
{
    // Guards against the -1 a combo box uses for no selection; the chooser and the lexer then both
    // stay unchanged.
    if (index < 0 || index >= m_combohigh->count())
        return;
    m_combohigh->setCurrentIndex(index);
    m_editor->setLexer(m_highlighters->lexer(index));
}

void Document::Savedirs(const QString &fileName)
{
    QString dir = QFileInfo(fileName).absolutePath();
    // absolutePath ends with a slash only for the root: "/a.php" gives "/", while "/srv/www/a.php"
    // gives "/srv/www" and needs one added.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    Settings::global().write(Values::OpenDir, dir);
}

// Savedirs only stores the folder; the dialogs receive it when this runs.
void Document::Readdirs()
{
    const QString dir = Settings::global().read(Values::OpenDir);
    m_openDialog->initialDir = dir;
    m_saveDialog->initialDir = dir;
}

void Document::saveTo(const QString &path)
{
    // A file read in an 8-bit code page is written back in it, unless the text now holds a
    // character the code page has no byte for: then only the user may turn the file into UTF-8.
    const bool toUtf8 = !m_text->fileEncodingHoldsText();
    if (toUtf8) {
        const auto answer = m_messages->messageDlg(
            tr("The text holds characters that the file's character set cannot hold. Save the file as UTF-8?"),
            SkinMessage::Confirmation, SkinMessage::YesNo);
        if (answer != SkinMessage::Yes)
            throw SilentAbort();
    }
    writeFile(path);
    // Recorded only after the write succeeded: if writeFile throws, the file's old character set
    // stands and the next save asks again.
    if (toUtf8)
        m_text->setFileEncoding(DocumentText::FileEncoding::Utf8);
}
