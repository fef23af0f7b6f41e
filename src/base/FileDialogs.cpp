/*
 * Runs a file dialog, or the responder in its place, with public fields that carry the proposal in
 * and the choice out. The QFileDialog is built anew for each run, so the last folder is kept here.
 */
#include "base/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

FileDialog::FileDialog(Mode mode, const QString &objectName, QWidget *owner)
    : QObject(owner), m_mode(mode), m_owner(owner)
{
    setObjectName(objectName);
}

QStringList FileDialog::qtFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Takes the parts in pairs; a last label without patterns is dropped.
    // "Pages|*.htm;*.html|All|*.*" gives "Pages (*.htm *.html)" and "All (*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // As a Qt wildcard "*.*" needs a dot in the name and would hide files without one.
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        // The label may carry its own patterns in parentheses; Qt reads the last pair, so give
        // it the real list.
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return result;
}

bool FileDialog::execute()
{
    QString chosen;
    if (m_responder) {
        chosen = m_responder(*this);
    } else {
        const QStringList filters = qtFilters(filter);
        const QString dir = !m_lastDir.isEmpty() ? m_lastDir : initialDir;
        QFileDialog dialog(m_owner, title, dir);
        dialog.setNameFilters(filters);
        if (filterIndex >= 1 && filterIndex <= filters.size())
            dialog.selectNameFilter(filters[filterIndex - 1]);
        if (m_mode == Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            // The program asks about overwriting itself, in its own words.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            if (!fileName.isEmpty())
                dialog.selectFile(QFileInfo(fileName).fileName());
        } else {
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        chosen = dialog.selectedFiles().constFirst();
        // Back to counting from 1: the second filter gives 2, and one not found gives -1 + 1 = 0,
        // which the range check above skips on the next run.
        filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    }
    // An empty answer from the responder leaves fileName and the remembered folder untouched.
    if (chosen.isEmpty())
        return false;
    fileName = chosen;
    m_lastDir = QFileInfo(chosen).absolutePath();
    return true;
}
