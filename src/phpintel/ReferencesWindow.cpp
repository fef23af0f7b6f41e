/*
 * Lists the uses of a name while a caller drives the search. begin() empties the list and stores
 * the name and root, addRows() appends and can be called repeatedly, and finish() sets the closing
 * status from the rows present. Activating a row emits chosen() with the place stored in it.
 */
#include "phpintel/ReferencesWindow.h"

#include "base/Host.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Both are set on the first column and hold what the row does not show: the file as it was given
// and the byte column.
constexpr int kFileRole = Qt::UserRole;
constexpr int kColumnRole = Qt::UserRole + 1;

} // namespace

ReferencesWindow::ReferencesWindow(Host *host)
    : QDialog(host->mainWindow(), Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("references"));
    setWindowTitle(tr("References"));
    resize(632, 200);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("reflist"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({tr("File"), tr("Line"), tr("Text")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionsClickable(false);
    m_list->setColumnWidth(0, 200);
    m_list->setColumnWidth(1, 50);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("refstatus"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_status);
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        // The line is read back from the displayed text, so that column must stay a plain number.
        emit chosen(item->data(0, kFileRole).toString(), item->text(1).toInt(), item->data(0, kColumnRole).toInt());
    });
}

// Must come before addRows(), which makes its paths relative to the root set here.
void ReferencesWindow::begin(const QString &name, const QString &root)
{
    m_name = name;
    m_root = root;
    m_list->clear();
    setWindowTitle(tr("References: %1").arg(name));
    m_status->setText(tr("Searching %1 ...").arg(QDir::toNativeSeparators(root)));
}

void ReferencesWindow::addRows(const QList<Row> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    const QDir root(m_root);
    for (const Row &row : rows) {
        // With the root "/srv/shop", "/srv/shop/inc/cart.php" is shown as "inc/cart.php"; the
        // tooltip has the full path.
        auto *item = new QTreeWidgetItem({QDir::toNativeSeparators(root.relativeFilePath(row.file)),
                                          QString::number(row.line), row.text});
        item->setData(0, kFileRole, row.file);
        item->setData(0, kColumnRole, row.column);
        item->setToolTip(0, row.file);
        items << item;
    }
    // Added in one call, after which the tree owns the items.
    m_list->addTopLevelItems(items);
}

void ReferencesWindow::finish(const QString &error)
{
    // Counted from the tree, so rows from several addRows() calls add up. An error takes the place
    // of the count, but rows already added stay.
    const int count = m_list->topLevelItemCount();
    if (!error.isEmpty())
        m_status->setText(error);
    else if (count == 0)
        m_status->setText(tr("No uses of %1 in %2").arg(m_name, QDir::toNativeSeparators(m_root)));
    else
        m_status->setText(tr("%n use(s) of %1", nullptr, count).arg(m_name));
}
