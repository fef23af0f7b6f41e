#include "php/Toutput.h"

#include "base/Host.h"
#include "editing/Bookmarks.h"
#include "php/PhpErrorReader.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

Toutput::Toutput(Host *host)
    : QDialog(host->mainWindow(), Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("output"));
    setWindowTitle(tr("output"));
    resize(632, 154);
    // Picture 1 of the gutter marks: a row and the mark on its line look the same.
    m_picture = Bookmarks::pictureIcon(Bookmarks::kErrorPicture);

    m_lview = new QTreeWidget(this);
    m_lview->setObjectName(QStringLiteral("lview"));
    m_lview->setColumnCount(3);
    m_lview->setHeaderLabels({tr("Error"), tr("Line"), tr("Details")});
    m_lview->setRootIsDecorated(false);
    m_lview->header()->setSectionsClickable(false);
    m_lview->setColumnWidth(0, 75);
    m_lview->setColumnWidth(2, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lview);
}

void Toutput::clear()
{
    m_lview->clear();
}

// The engine escapes its messages for HTML (html_errors is on): show them as the text they are.
QString Toutput::displayText(const QString &details)
{
    return PhpErrorReader::unescape(details);
}

void Toutput::addRow(const PhpError &error)
{
    addRows({error});
}

void Toutput::addRows(const QList<PhpError> &errors)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(errors.size());
    for (const PhpError &error : errors) {
        auto *item = new QTreeWidgetItem({error.ErrorKind, error.ErrorLine, displayText(error.ErrorDetails)});
        item->setIcon(0, m_picture);
        items << item;
    }
    m_lview->addTopLevelItems(items);
}
