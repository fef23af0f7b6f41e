#pragma once

#include <QDialog>

class Host;
class QLabel;
class QTreeWidget;

// "References": the uses of a name in the project, one row per use (file, line, the line's text).
// It stays above the other windows like the output window; a double click on a row asks to go
// there (chosen).
class ReferencesWindow : public QDialog
{
    Q_OBJECT

public:
    struct Row
    {
        QString file;
        int line = 0;      // 1-based
        int column = 0;    // 0-based, bytes
        QString text;
    };

    explicit ReferencesWindow(Host *host);

    QTreeWidget *list() const { return m_list; }
    // A search for name began: the rows go, the status says so.
    void begin(const QString &name, const QString &root);
    void addRows(const QList<Row> &rows);
    void finish(const QString &error = QString());
    QLabel *status() const { return m_status; }

signals:
    void chosen(const QString &file, int line, int column);

private:
    QTreeWidget *m_list;
    QLabel *m_status;
    QString m_name;
    QString m_root;
};
