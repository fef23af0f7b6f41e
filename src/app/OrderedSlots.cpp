/*
 * Places an item before the nearest later entry of the order that is already present, so the order
 * of registration does not matter. With A, -, B, C, adding C and then B puts B before C.
 */
#include "app/OrderedSlots.h"

#include <QAction>
#include <QWidget>

OrderedSlots::OrderedSlots(QWidget *container, const QStringList &order)
    : m_container(container), m_order(order)
{
    for (int i = 0; i < m_order.size(); ++i) {
        if (m_order[i] != QLatin1String("-"))
            continue;
        auto *separator = new QAction(container);
        separator->setSeparator(true);
        // The index keeps separators apart in m_present: a "-" at index 1 becomes "-1", one at
        // index 4 becomes "-4".
        const QString name = QStringLiteral("-%1").arg(i);
        m_order[i] = name;
        container->addAction(separator);
        m_present.insert(name, separator);
    }
}

QAction *OrderedSlots::firstPresentAfter(int index) const
{
    for (int i = index + 1; i < m_order.size(); ++i) {
        if (QAction *a = m_present.value(m_order[i]))
            return a;
    }
    return nullptr;
}

void OrderedSlots::insert(const QString &name, QAction *action)
{
    const int index = int(m_order.indexOf(name));
    QAction *before = index >= 0 ? firstPresentAfter(index) : nullptr;
    if (before)
        m_container->insertAction(before, action);
    else
        m_container->addAction(action);
    m_present.insert(name, action);
}
