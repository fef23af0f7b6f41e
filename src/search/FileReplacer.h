#pragma once

#include "base/AppError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class CodePage;

class AtomicFileBatch;

// A file's replacement holds characters that its 8-bit code page has no byte for: the file is left
// as it is.
class UnencodableError : public AppError
{
public:
    using AppError::AppError;
};

// Replaces every occurrence of a text by another in files on disk, keeping each file's other
// bytes as they are.
//
// Files are read as the editor reads them: a valid UTF-8 file as UTF-8, any other (and an ASCII
// file that declares one) through the 8-bit code page it declares, else the chosen one
// (CodePage::forBytes); the replacement is written in the same encoding. A line
// break in the find text matches any line break of the file (CR LF, LF or CR); a line break in
// the replacement is written in the file's own style. Ignoring case folds ASCII letters in any
// file and, when the find text has other letters, every letter. A file without a match is not
// written; a file with one is written through AtomicFileBatch (SafeWrite), so a failure never
// leaves it half written and it keeps its owner, permissions, attributes and links.
class FileReplacer
{
public:
    FileReplacer(const QString &findText, const QString &replaceText, bool ignoreCase);

    // Replaces in a file's bytes; returns the number of replacements (data untouched when 0).
    // Throws UnencodableError, data untouched, when there is a match but the file's code page
    // cannot hold the replacement.
    qint64 replaceIn(QByteArray &data) const;
    // Replaces in one file; returns the number of replacements. Throws AppError when the file
    // cannot be read or, having a match, cannot be written (read-only included), UnencodableError
    // when its code page cannot hold the replacement.
    qint64 replaceInFile(const QString &path) const;
    // Processes files in order, a file listed twice twice. Before each file progress(done) is
    // asked whether to go on; returns the number of files done. A failure throws AppError naming
    // the file; the files before it stay done. A file whose code page cannot hold the replacement
    // is left unchanged and listed in unencodable, and the run goes on; without that list it
    // fails the run. replacements, when given, counts the replacements made.
    int run(const QStringList &paths, const std::function<bool(int done)> &progress = {},
            QStringList *unencodable = nullptr, qint64 *replacements = nullptr) const;

    // Throws AppError for an entry that is a link leading out of its folder, or not a regular file.
    static void checkTarget(const QString &path);

private:
    qint64 replaceInto(const QString &path, AtomicFileBatch &batch) const;
    qint64 replaceEightBit(QByteArray &data, const CodePage &page) const;
    qint64 replaceBytes(QByteArray &data, const QList<QByteArray> &findLines, const QList<QByteArray> &replaceLines,
                        bool fold) const;
    // Through page, or UTF-8 without one; fold ignores case beyond ASCII.
    qint64 replaceText(QByteArray &data, const CodePage *page, bool fold) const;

    QList<QByteArray> m_find;       // the find text's lines, UTF-8
    QList<QByteArray> m_replace;    // the replacement's lines, UTF-8
    QList<QString> m_findText;      // the find text's lines, for folding beyond ASCII
    QList<QString> m_replaceText;
    bool m_ignoreCase;
    bool m_asciiFind;
    bool m_asciiReplace;
};
