#pragma once

#include <QDialog>
#include <QIcon>

struct PhpError;
class QTreeWidget;
class Host;

// "output": the list of errors a PHP check found, one row per error (kind, line, details) with
// the picture of its gutter mark. It stays above the other windows so it can be read beside the
// editor; only the user hides it.
class Toutput : public QDialog
{
    Q_OBJECT

public:
    // The Details column's text for an error's details (HTML entities of the engine decoded).
    static QString displayText(const QString &details);
    explicit Toutput(Host *host);

    QTreeWidget *lview() const { return m_lview; }
    void clear();
    void addRow(const PhpError &error);
    // All at once: a script that warns in a loop can leave a hundred thousand rows.
    void addRows(const QList<PhpError> &errors);

private:
    QTreeWidget *m_lview;
    QIcon m_picture;
};
