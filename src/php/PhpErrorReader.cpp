#include "php/PhpErrorReader.h"

#include "base/AppError.h"

#include <QCoreApplication>

namespace {

const QString kBreak = QStringLiteral("<br />");

// The text being read, cut from the front. Positions count from 1 and a marker that is missing is
// at position 0, so the cuts below keep the arithmetic of the steps they implement. Cutting moves
// a start offset instead of copying: a result can be megabytes of warnings.
class Remaining
{
public:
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
        r.removeFirst(r.pos(kBreak) + 5);
        r.removeFirst(r.pos(QStringLiteral("<b>")) + 2);
        qsizetype p = r.pos(QStringLiteral("</b>"));
        error.ErrorKind = r.first(p - 1);
        r.removeFirst(p + 5);
        if (r.first(1) == QLatin1String(" "))
            r.removeFirst(1);
        error.ErrorDetails = removeManualLink(r.first(r.pos(QStringLiteral("in <b>")) - 1));
        r.removeFirst(r.pos(QStringLiteral("on line <b>")) + 10);
        error.ErrorLine = r.first(r.pos(QStringLiteral("</b>")) - 1);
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
    const qsizetype count = e - s + 6;
    if (from < 1 || from > details.size() || count <= 0)
        return details;
    QString cut = details;
    cut.remove(from - 1, count);
    return cut;
}

int lineNumber(const QString &errorLine)
{
    bool ok = false;
    const int line = errorLine.toInt(&ok);
    if (!ok)
        throw ConvertError(QCoreApplication::translate("PhpErrorReader", "'%1' is not a valid integer value").arg(errorLine));
    return line;
}

} // namespace PhpErrorReader
