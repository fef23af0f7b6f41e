/*
 * Splits a script's HTML result into PhpError records and prepares them for display. read walks
 * the text from front to back through a Remaining cursor, one pass per message, and cleans the
 * details with removeManualLink. row takes one such record and uses isOwn to choose between naming
 * its file and swapping the working names for the shown one. Entities stay escaped in the records;
 * unescape is a separate step.
 */
#include "php/PhpErrorReader.h"

#include "base/AppError.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const QString kBreak = QStringLiteral("<br />");

// The text being read, cut from the front. Positions count from 1 and a marker that is missing is
// at position 0, so the cuts below keep the arithmetic of the steps they implement. Cutting moves
// a start offset instead of copying: a result can be megabytes of warnings.
class Remaining
{
public:
    // Only a reference is kept, so the text must outlive the cursor.
    explicit Remaining(const QString &text) : m_text(text) {}

    qsizetype length() const { return m_text.size() - m_start; }
    qsizetype pos(const QString &marker) const
    {
        const qsizetype at = m_text.indexOf(marker, m_start);
        return at < 0 ? 0 : at - m_start + 1;
    }
    QString first(qsizetype count) const { return count <= 0 ? QString() : m_text.mid(m_start, count); }
    void removeFirst(qsizetype count)
    {
        if (count > 0)
            m_start += qMin(count, length());
    }

private:
    const QString &m_text;
    qsizetype m_start = 0;
};

} // namespace

namespace PhpErrorReader {

QString unescape(const QString &text)
{
    // "&amp;" goes last: "&amp;lt;" must become "&lt;" and not go on to "<".
    static const std::pair<const char *, const char *> entities[] = {
        {"&quot;", "\""}, {"&#039;", "'"}, {"&#39;", "'"}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    QString plain = text;
    for (const auto &[entity, character] : entities)
        plain.replace(QLatin1String(entity), QLatin1String(character));
    return plain;
}

bool isErrorOutput(const QString &result)
{
    return result.contains(kBreak);
}

QList<PhpError> read(const QString &result)
{
    QList<PhpError> errors;
    Remaining r(result);
    while (r.pos(kBreak) > 0) {
        PhpError error;
        // A marker at position p has p - 1 characters before it, so p + 5 cuts through the six of
        // "<br />"; the 2 and 10 below work alike. Each pass removes at least this break, so the
        // loop ends.
        r.removeFirst(r.pos(kBreak) + 5);
        r.removeFirst(r.pos(QStringLiteral("<b>")) + 2);
        qsizetype p = r.pos(QStringLiteral("</b>"));
        error.ErrorKind = r.first(p - 1);
        // Four characters for "</b>" and two for the colon and space after it.
        r.removeFirst(p + 5);
        if (r.first(1) == QLatin1String(" "))
            r.removeFirst(1);
        const qsizetype in = r.pos(QStringLiteral("in <b>"));
        error.ErrorDetails = removeManualLink(r.first(in - 1));
        if (in > 0) {
            const QString file = r.first(r.pos(QStringLiteral("on line <b>")) - 1);
            // Here the count changes to start from 0: in - 1, plus the six characters of "in <b>".
            const qsizetype from = in + 5;
            const qsizetype end = file.indexOf(QStringLiteral("</b>"), from);
            if (end >= 0)
                error.ErrorFile = file.mid(from, end - from);
        }
        r.removeFirst(r.pos(QStringLiteral("on line <b>")) + 10);
        error.ErrorLine = r.first(r.pos(QStringLiteral("</b>")) - 1);
        // The closing break goes too, or the next pass would take it for the start of another
        // message.
        r.removeFirst(r.pos(kBreak) + 5);
        errors << error;
    }
    return errors;
}

QString removeManualLink(const QString &details)
{
    const qsizetype e = details.indexOf(QStringLiteral("</a>")) + 1;
    const qsizetype s = details.indexOf(QStringLiteral("<a href")) + 1;
    const qsizetype from = s - 1;   // the opening bracket, counted from 1
    // Spans the "[" before the link to the "]" after it: in "x [<a href=y>z</a>]" s is 4 and e is
    // 15, so 17 characters go from position 3 and "x " stays.
    const qsizetype count = e - s + 6;
    if (from < 1 || from > details.size() || count <= 0)
        return details;
    QString cut = details;
    cut.remove(from - 1, count);
    return cut;
}

bool isOwn(const PhpError &error, const QStringList &ownFiles)
{
    // Without a file name, row would have nothing to put after "in ".
    if (error.ErrorFile.isEmpty())
        return true;
    const QString plain = unescape(error.ErrorFile);
    return ownFiles.contains(error.ErrorFile) || ownFiles.contains(plain);
}

PhpError row(const PhpError &error, const QStringList &ownFiles, const QString &shownName)
{
    PhpError shown = error;
    if (!isOwn(error, ownFiles)) {
        shown.ErrorDetails += QStringLiteral("in ") + error.ErrorFile;
        return shown;
    }
    // The longest first: one name may end another (a path and the same file through a link).
    QStringList names = ownFiles;
    // If "/b/x" were replaced before "/a/b/x", a stray "/a" would stay in front of the shown name.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &own : names) {
        // An empty name would match between all the characters.
        if (!own.isEmpty() && own != shownName)
            shown.ErrorDetails.replace(own, shownName);
    }
    return shown;
}

int lineNumber(const QString &errorLine)
{
    bool ok = false;
    const int line = errorLine.toInt(&ok);
    // An empty field, which read leaves when no "</b>" follows, ends here as well.
    if (!ok)
        throw ConvertError(QCoreApplication::translate("PhpErrorReader", "'%1' is not a valid integer value").arg(errorLine));
    return line;
}

} // namespace PhpErrorReader
