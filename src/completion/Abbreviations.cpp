/*
 * Reads an abbreviation list into a hash and replaces the word before the editor's caret with its
 * expansion. parse builds the hash, find looks a word up through the same upper-casing that made
 * the keys, and expand lays out the lines found and inserts them. userCopy stands apart and
 * supplies the path of a list the user can edit.
 */
#include "completion/Abbreviations.h"

#include "base/AppError.h"
#include "base/SafeWrite.h"
#include "base/UserData.h"
#include "editing/Editor.h"
#include "editing/TextRoutines.h"

#include <QCoreApplication>
#include <QFile>

Abbreviations Abbreviations::parse(const QByteArray &text)
{
    Abbreviations list;
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // The body alone advances i: past the name line, then past the "=" lines that follow it.
    for (qsizetype i = 0; i < lines.size();) {
        const QString name = lines[i].trimmed();
        ++i;
        // A "=" line met here has no name before it and is dropped.
        if (name.isEmpty() || lines[i - 1].startsWith(QLatin1Char('=')))
            continue;
        QStringList expansion;
        for (; i < lines.size() && lines[i].startsWith(QLatin1Char('=')); ++i)
            expansion << lines[i].mid(1);
        const QString key = TextRoutines::up(name);
        // A name without expansion lines is not stored, so it does not block a later entry of the
        // same name.
        if (!expansion.isEmpty() && !list.m_entries.contains(key))
            list.m_entries.insert(key, expansion);
    }
    return list;
}

Abbreviations Abbreviations::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

const QStringList *Abbreviations::find(const QString &abbreviation) const
{
    const auto found = m_entries.constFind(TextRoutines::up(abbreviation));
    return found == m_entries.constEnd() ? nullptr : &found.value();
}

namespace {

bool endsAbbreviation(QChar c)
{
    return c == QLatin1Char(' ') || c.unicode() < 32 || c.unicode() == 127 || c == QLatin1Char('(')
        || c == QLatin1Char(')') || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('.');
}

} // namespace

bool Abbreviations::expand(Editor &editor) const
{
    const qint64 caret = editor.caretPosition();
    const qint64 lineStart = editor.lineStartAt(caret);
    const QString before = editor.fromDocumentBytes(editor.textBytes(lineStart, caret));
    qsizetype start = before.size();
    while (start > 0 && !endsAbbreviation(before[start - 1]))
        --start;
    const QString word = before.mid(start);
    const QStringList *lines = word.isEmpty() ? nullptr : find(word);
    if (!lines)
        return false;

    // Positions count document bytes, not characters: "é" is one character but two bytes in a
    // UTF-8 document.
    const qint64 wordStart = caret - editor.toDocumentBytes(word).size();
    const int column = editor.columnAt(wordStart);
    const int tabWidth = std::max(1, editor.tabWidth());
    // Column 10 with a tab width of 4 gives two tabs and two spaces, or ten spaces when tabs are
    // off.
    const QString indent = editor.indentationsUseTabs()
        ? QString(column / tabWidth, QLatin1Char('\t')) + QString(column % tabWidth, QLatin1Char(' '))
        : QString(column, QLatin1Char(' '));
    const QString lineBreak = QString::fromLatin1(editor.lineBreak());
    // The indent follows each break, so the first line, which already stands at the word, gets
    // none.
    QString text = lines->join(lineBreak + indent);
    // Searched after the join, so bar is an index into the whole text, indents included.
    const qsizetype bar = text.lastIndexOf(QLatin1Char('|'));
    if (bar >= 0)
        text.remove(bar, 1);

    UndoStep step(editor);
    editor.selectPositions(wordStart, caret);
    editor.InsertPlainText(text);
    if (bar >= 0) {
        const qint64 at = wordStart + editor.toDocumentBytes(text.left(bar)).size();
        editor.selectPositions(at, at);
    }
    editor.ensureCursorVisible();
    return true;
}

QString Abbreviations::userCopy(const QString &appDir)
{
    const QString own = UserData::writablePath(QStringLiteral("SynAC.txt"));
    if (QFile::exists(own))
        return own;
    // The user's copy starts as the installed list.
    QFile installed(appDir + QStringLiteral("/SynAC.txt"));
    QByteArray text;
    // Without an installed list the copy is made empty. A list that exists but cannot be opened
    // throws instead, because later calls would take an empty copy for the user's own.
    if (installed.exists()) {
        if (!installed.open(QIODevice::ReadOnly))
            throw AppError(QCoreApplication::translate("CompletionCommands", "Cannot open file \"%1\". %2")
                               .arg(installed.fileName(), installed.errorString()));
        text = installed.readAll();
    }
    SafeWrite write(own, SafeWrite::RefuseLinks);
    write.open();
    write.writeAll(text);
    write.commit();
    return own;
}
