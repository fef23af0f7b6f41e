#pragma once

#include "phpintel/PhpSymbols.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The "Symbols" panel's content: the document's declarations as a tree (namespaces hold their
// classes and functions, class-likes their members), in the order of the text. A click or Enter
// on a row asks for its declaration (chosen).
class SymbolsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit SymbolsPanel(QWidget *parent = nullptr);

    // Replaces the tree; the rows open as before where the same declarations stay.
    void setSymbols(const PhpSymbolList &symbols);
    const PhpSymbolList &symbols() const { return m_symbols; }
    QTreeWidget *tree() const { return m_tree; }

    // A row's text: the signature of a function or method, the kind and name of the others.
    static QString rowText(const PhpSymbol &symbol);

signals:
    void chosen(const PhpSymbol &symbol, bool focusEditor);

private:
    void choose(QTreeWidgetItem *item, bool focusEditor);

    QTreeWidget *m_tree;
    PhpSymbolList m_symbols;
};

// "Go to Symbol": a filter box over the document's declarations; Enter or a double click goes to
// the row chosen, Escape closes it.
class GoToSymbolBox : public QDialog
{
    Q_OBJECT

public:
    explicit GoToSymbolBox(QWidget *parent);

    void setSymbols(const PhpSymbolList &symbols);
    QLineEdit *filterBox() const { return m_filter; }
    QListWidget *list() const { return m_list; }

signals:
    void chosen(const PhpSymbol &symbol);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refilter();
    void chooseCurrent();

    QLineEdit *m_filter;
    QListWidget *m_list;
    PhpSymbolList m_symbols;
};
