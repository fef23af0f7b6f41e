#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class AtomicFileBatch;

// Replaces every occurrence of a text by another in files on disk, keeping each file's other
// bytes as they are.
//
// A line break in the find text matches any line break of the file (CR LF, LF or CR); a line break
// in the replacement is written in the file's own style. Ignoring case folds ASCII letters in any
// file and, when the find text has other letters, every letter of a UTF-8 file. A file without a
// match is not written; a file with one is written through AtomicFileBatch (SafeWrite), so a
// failure never leaves it half written and it keeps its owner, permissions, attributes and links.
class FileReplacer
{
public:
    FileReplacer(const QString &findText, const QString &replaceText, bool ignoreCase);

    // Replaces in a file's bytes; returns the number of replacements (data untouched when 0).
    qint64 replaceIn(QByteArray &data) const;
    // Replaces in one file; returns the number of replacements. Throws AppError when the file
    // cannot be read or, having a match, cannot be written (read-only included).
    qint64 replaceInFile(const QString &path) const;
    // Processes files in order, a file listed twice twice. Before each file progress(done) is
    // asked whether to go on; returns the number of files done. A failure throws AppError naming
    // the file; the files before it stay done.
    int run(const QStringList &paths, const std::function<bool(int done)> &progress = {}) const;

private:
    qint64 replaceInto(const QString &path, AtomicFileBatch &batch) const;
    qint64 replaceBytes(QByteArray &data, bool fold) const;
    qint64 replaceText(QByteArray &data) const;

    QList<QByteArray> m_find;       // the find text's lines, UTF-8
    QList<QByteArray> m_replace;    // the replacement's lines, UTF-8
    QList<QString> m_findText;      // the find text's lines, for folding beyond ASCII
    bool m_ignoreCase;
    bool m_asciiFind;
};
