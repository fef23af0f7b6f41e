#include "document/Backup.h"

#include "base/AppError.h"
#include "document/Document.h"

#include <QFileInfo>

QString Backup::backupPath(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts a hidden file's name, not an extension.
    const bool hasExtension = dot > 0;
    if (!hasExtension || name.mid(dot).compare(QLatin1String(".bak"), Qt::CaseInsensitive) == 0)
        return fileName + QStringLiteral(".bak");
    return fileName.left(fileName.size() - (name.size() - dot)) + QStringLiteral(".bak");
}

void Backup::Timer2Timer(bool enabled, bool modified, quint64 serial, const Document &document,
                         const std::function<void(const QString &)> &report)
{
    if (!enabled || !modified || !document.hasFile())
        return;
    const QString path = backupPath(document.FileName());
    if (path == m_lastPath && serial == m_lastSerial && QFileInfo(path).isFile())
        return;
    try {
        // Named by the program: a link planted under that name is refused, not written through.
        document.writeFile(path, SafeWrite::RefuseLinks);
        m_failing = false;
        m_lastPath = path;
        m_lastSerial = serial;
    } catch (const AppError &e) {
        // The timer fires every 10 seconds: a box each time would stack up behind the first.
        if (!m_failing)
            report(e.message());
        m_failing = true;
    }
}
