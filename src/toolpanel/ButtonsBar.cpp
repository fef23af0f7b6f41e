/*
 * Each section is a list widget added as a page of the tool box, and the action of each item sits
 * in one hash keyed by the item's pointer. Mouse clicks arrive through itemClicked, keys through
 * the event filter, and code through clickItem; all three end in run, which looks the action up
 * and calls it. A section has to be added before its items, because addItem needs the index
 * addSection returned.
 */
#include "toolpanel/ButtonsBar.h"

#include <QKeyEvent>
#include <QListWidget>

ButtonsBar::ButtonsBar(QWidget *parent)
    : QToolBox(parent)
{
    setObjectName(QStringLiteral("bsskinButtonsbar1"));
}

int ButtonsBar::addSection(const QString &caption, const QIcon &picture)
{
    auto *list = new QListWidget(this);
    list->setObjectName(QStringLiteral("section%1").arg(m_lists.size()));
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    list->setMouseTracking(true);
    // Key presses go to the focused list, not to the tool box, so each list needs the filter.
    list->installEventFilter(this);
    // Clicks run the item; a double click must not run it a second time through "activated".
    connect(list, &QListWidget::itemClicked, this, &ButtonsBar::run);
    m_lists << list;
    const int index = QToolBox::addItem(list, picture, caption);
    // The panel is narrow: a long caption is elided, and shown whole in the tip.
    setItemToolTip(index, caption);
    // This index equals the page index of the tool box as long as pages are added only here.
    return int(m_lists.size()) - 1;
}

void ButtonsBar::addItem(int section, const QString &caption, std::function<void()> click)
{
    // The constructor appends the item to the list, which then owns it.
    auto *item = new QListWidgetItem(caption, m_lists.at(section));
    item->setToolTip(caption);
    m_clicks.insert(item, std::move(click));
}

QStringList ButtonsBar::sectionCaptions() const
{
    QStringList captions;
    for (int i = 0; i < count(); ++i)
        captions << itemText(i);
    return captions;
}

QStringList ButtonsBar::itemCaptions(int section) const
{
    QStringList captions;
    const QListWidget *list = m_lists.at(section);
    for (int i = 0; i < list->count(); ++i)
        captions << list->item(i)->text();
    return captions;
}

QListWidget *ButtonsBar::sectionList(int section) const
{
    // An index out of range gives null here, while at() in addItem and itemCaptions requires a
    // valid one.
    return m_lists.value(section);
}

bool ButtonsBar::clickItem(int section, const QString &caption)
{
    const QListWidget *list = m_lists.value(section);
    for (int i = 0; list && i < list->count(); ++i) {
        if (list->item(i)->text() == caption) {
            run(list->item(i));
            return true;
        }
    }
    return false;
}

bool ButtonsBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *list = qobject_cast<QListWidget *>(watched);
        if (list && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && list->currentItem()) {
            run(list->currentItem());
            // The key is consumed, so the list does not handle it as well.
            return true;
        }
    }
    return QToolBox::eventFilter(watched, event);
}

void ButtonsBar::run(QListWidgetItem *item)
{
    // The function is copied out of the hash, so it outlives any change its own call makes there;
    // an unknown item gives an empty one.
    const auto click = m_clicks.value(item);
    if (click)
        click();
}
