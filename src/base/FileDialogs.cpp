#include "base/FileDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Icons and type names from the file name only; it never opens a file. Qt's provider asks the
// MIME database with content matching, which reads every file it lists.
class NameOnlyIconProvider : public QFileIconProvider
{
public:
    NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isDir())
            return icon(Folder);
        const QIcon file = icon(File);
        if (!info.isFile())
            return file;   // devices, pipes, sockets
        const QMimeType type = m_mime.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), file));
    }

    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QCoreApplication::translate("FileDialog", "Folder");
        if (!info.isFile())
            return QCoreApplication::translate("FileDialog", "Unknown");
        const QMimeType type = m_mime.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    QMimeDatabase m_mime;
};

} // namespace

FileDialog::FileDialog(Mode mode, const QString &objectName, QWidget *owner)
    : QObject(owner), m_mode(mode), m_owner(owner)
{
    setObjectName(objectName);
}

QStringList FileDialog::qtFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        // The label may carry its own patterns in parentheses ("HTML Documents (*.htm,*.html)"),
        // written for a reader, not for Qt, which takes the last pair as the list: they give way
        // to the real list.
        static const QRegularExpression ownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
        QString label = parts[i];
        label.remove(ownPatterns);
        result << QStringLiteral("%1 (%2)").arg(label, patterns);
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
        const std::unique_ptr<QFileDialog> created = create(m_owner, title, dir);
        QFileDialog &dialog = *created;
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
        filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    }
    if (chosen.isEmpty())
        return false;
    fileName = chosen;
    m_dirBeforeChoice = m_lastDir;
    m_lastDir = QFileInfo(chosen).absolutePath();
    return true;
}

void FileDialog::forgetChoice()
{
    m_lastDir = m_dirBeforeChoice;
}

std::unique_ptr<QFileDialog> FileDialog::create(QWidget *parent, const QString &caption, const QString &dir)
{
    // Never destroyed: a model's gatherer thread may still be asking it while its dialog goes.
    static auto *const provider = new NameOnlyIconProvider;
    // The dialog starts listing its first folder as it is built, with Qt's icon provider: it is
    // built in an empty folder and goes to dir once it has ours.
    const QTemporaryDir empty;
    auto dialog = std::make_unique<QFileDialog>(parent, caption, empty.isValid() ? empty.path() : QDir::rootPath());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog->setIconProvider(provider);
    dialog->setDirectory(dir.isEmpty() ? QDir::currentPath() : dir);
    return dialog;
}
