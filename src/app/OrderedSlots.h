#pragma once

#include <QHash>
#include <QStringList>

class QAction;
class QWidget;

// Keeps the items of a menu or tool bar in a fixed order whatever order the subsystems register
// them in. The order lists item object names; "-" entries become separators (menus collapse the
// empty ones). Names not in the order are appended.
class OrderedSlots
{
public:
    OrderedSlots(QWidget *container, const QStringList &order);

    void insert(const QString &name, QAction *action);
    // Notes an action the container already holds at its place (a tool bar's widget action).
    void record(const QString &name, QAction *action) { m_present.insert(name, action); }
    QAction *find(const QString &name) const { return m_present.value(name); }

private:
    QAction *firstPresentAfter(int index) const;

    QWidget *m_container;
    QStringList m_order;
    QHash<QString, QAction *> m_present;
};
