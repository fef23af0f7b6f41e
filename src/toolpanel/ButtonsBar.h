#pragma once

#include <QHash>
#include <QToolBox>
#include <functional>

class QListWidget;
class QListWidgetItem;

// The tool panel's sectioned button bar `bsskinButtonsbar1`: sections, one open at a time, each
// a list of text items that act on a click (or Enter).
class ButtonsBar : public QToolBox
{
    Q_OBJECT

public:
    explicit ButtonsBar(QWidget *parent = nullptr);

    // Adds a section; returns its index.
    int addSection(const QString &caption, const QIcon &picture);
    void addItem(int section, const QString &caption, std::function<void()> click);

    QStringList sectionCaptions() const;
    QStringList itemCaptions(int section) const;
    QListWidget *sectionList(int section) const;
    // Acts as a click on the first item of that caption; false when there is none.
    bool clickItem(int section, const QString &caption);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run(QListWidgetItem *item);

    QList<QListWidget *> m_lists;
    QHash<QListWidgetItem *, std::function<void()>> m_clicks;
};
