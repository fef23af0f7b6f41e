#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class OrderedSlots;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

// The main window's commands: its menus and two tool bars, each kept in a fixed order whatever
// order the subsystems register in, and every registered action by name. The window passes how a
// handler runs (guarded) and what a new action must settle with the editor's own key bindings.
class CommandRegistry : public QObject
{
    Q_OBJECT

public:
    using Guard = std::function<void(const std::function<void()> &)>;
    using Registered = std::function<void(QAction *)>;

    CommandRegistry(QMainWindow *window, Guard guard, Registered registered);
    ~CommandRegistry() override;

    QAction *registerAction(const QString &name, const QString &text, const QKeySequence &shortcut,
                            const QString &menuName, std::function<void()> handler);
    QAction *action(const QString &name) const { return m_actions.value(name); }
    // Fills the menus first: a lookup sees every item registered.
    QMenu *menu(const QString &menuName) const;
    // Places the items still waiting for their menu's first opening.
    void completeMenus() const;
    void addToolButton(int row, const QString &buttonName, QAction *action, const QString &hint);
    void addToolWidget(int row, const QString &name, QWidget *widget);

private:
    void createToolBars();
    void createMenus();
    static QMenu *submenu(QMenu *parent, const QStringList &captions);
    void complete(QMenu *top) const;

    // An item of a top menu that waits for the menu's first opening.
    struct Waiting
    {
        QString name;
        QStringList path;   // under the top menu; empty for an item of the top menu itself
        QAction *action;
    };

    QMainWindow *m_window;
    Guard m_guard;
    Registered m_registered;
    QToolBar *m_toolBars[2] = {nullptr, nullptr};
    std::shared_ptr<OrderedSlots> m_toolSlots[2];
    QHash<QString, QMenu *> m_menus;
    QHash<QString, std::shared_ptr<OrderedSlots>> m_menuSlots;
    QHash<QString, QAction *> m_actions;
    mutable QHash<QMenu *, QList<Waiting>> m_waiting;
};
