#pragma once

#include "completion/CompletionLists.h"

#include <QListView>
#include <QVector>

class QAbstractItemModel;

// The drop-down list of the completion aids. It shows display items with their display commands
// ("\image{n}" a picture, "\style{+B}"/"\style{-B}" bold on and off, "\color{clhighlight}" and
// "\color{clblack}" the text colour, "\hspace{n}" a gap of n pixels) and keeps, for the chosen
// row, the text to insert. It never takes the keyboard focus: the editor keeps it and forwards the
// keys that move in the list.
class CompletionPopup : public QListView
{
    Q_OBJECT

public:
    explicit CompletionPopup(QWidget *parent = nullptr);

    void setItems(const ProposalItems &items);
    // Shows only the items whose insert text begins with prefix (any case) and selects the first.
    // False when none does.
    bool filter(const QString &prefix);
    int visibleCount() const;
    // The insert text of the selected row ("" when none).
    QString currentInsert() const;
    // The rows shown, as plain text (display commands left out).
    QStringList shownTexts() const;
    void moveSelection(int rows);
    // Row height (0: from the font) and width of the list.
    void setMetrics(int itemHeight, int width);

    // A display item without its display commands.
    static QString plainText(const QString &display);

signals:
    void chosen();

private:
    QAbstractItemModel *m_model;
    int m_itemHeight = 0;
};
