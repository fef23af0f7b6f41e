/*
 * Shows declarations in two widgets: SymbolsPanel as a nested tree, GoToSymbolBox as a popup list
 * filtered by typing. Both keep their own copy of the symbols and store in each row an index into
 * it, so the rows must be rebuilt whenever that copy is replaced. Choosing a row looks the symbol
 * up by this index and emits chosen(). rowText() gives both their labels.
 */
#include "phpintel/SymbolsPanel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kIndexRole = Qt::UserRole;

// Functions and methods have bodies too but hold no rows: a function declared inside a method is
// listed under the class.
bool holdsOthers(const PhpSymbol &symbol)
{
    return symbol.kind == PhpSymbol::Namespace || PhpSymbol::ClassLikes.testFlag(symbol.kind);
}

// Where a collapsed row stays collapsed when the tree is filled again.
QString rowKey(const PhpSymbol &symbol)
{
    // Made without the index or line, which shift when the text above is edited.
    return PhpSymbol::kindName(symbol.kind) + QLatin1Char(' ') + symbol.qualifiedName();
}

} // namespace

SymbolsPanel::SymbolsPanel(QWidget *parent)
    : QWidget(parent)
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("symboltree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setUniformRowHeights(true);
    // A double click activates the row, so it should not fold it as well.
    m_tree->setExpandsOnDoubleClick(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    // A click passes false for focusEditor, an activation true.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { choose(item, false); });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { choose(item, true); });
}

QString SymbolsPanel::rowText(const PhpSymbol &symbol)
{
    switch (symbol.kind) {
    case PhpSymbol::Function:
    case PhpSymbol::Method:
        return symbol.signature.isEmpty() ? symbol.name + QStringLiteral("()") : symbol.signature;
    case PhpSymbol::Property:
        return QLatin1Char('$') + symbol.name;
    case PhpSymbol::Namespace:
        return QStringLiteral("namespace ") + symbol.name;
    case PhpSymbol::Constant:
    case PhpSymbol::ClassConstant:
        return QStringLiteral("const ") + symbol.name;
    case PhpSymbol::EnumCase:
        return QStringLiteral("case ") + symbol.name;
    default:
        return PhpSymbol::kindName(symbol.kind) + QLatin1Char(' ') + symbol.name;
    }
}

void SymbolsPanel::setSymbols(const PhpSymbolList &symbols)
{
    // An unchanged list leaves the tree as it is, with its selection and scroll position. The
    // comparison covers every field, so a declaration that merely moved to another line causes a
    // refill.
    if (symbols == m_symbols)
        return;
    // Has to run before m_symbols is replaced, because the rows' indexes refer to the old list.
    QSet<QString> collapsed;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->childCount() > 0 && !(*it)->isExpanded())
            collapsed.insert(rowKey(m_symbols.value((*it)->data(0, kIndexRole).toInt())));
    }
    m_symbols = symbols;
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    // The rows that may hold the next ones, innermost last: a declaration goes under the innermost
    // one whose lines hold its line.
    QList<std::pair<const PhpSymbol *, QTreeWidgetItem *>> open;
    QList<QTreeWidgetItem *> holders;
    for (int i = 0; i < m_symbols.size(); ++i) {
        // The "open" list keeps pointers to these elements, so m_symbols must not change during
        // the loop.
        const PhpSymbol &symbol = m_symbols[i];
        // A "use" names what the file takes from elsewhere: it declares nothing of its own.
        if (symbol.kind == PhpSymbol::Import)
            continue;
        while (!open.isEmpty() && open.constLast().first->endLine < symbol.line)
            open.removeLast();
        auto *item = new QTreeWidgetItem({rowText(symbol)});
        // The position in m_symbols, not in the tree: skipped imports count too.
        item->setData(0, kIndexRole, i);
        item->setToolTip(0, symbol.doc.isEmpty() ? rowText(symbol) : rowText(symbol) + QLatin1Char('\n') + symbol.doc);
        if (open.isEmpty())
            m_tree->addTopLevelItem(item);
        else
            open.constLast().second->addChild(item);
        if (holdsOthers(symbol)) {
            open.append({&symbol, item});
            holders << item;
        }
    }
    // Holders that were not collapsed before, new ones included, are opened.
    for (QTreeWidgetItem *item : holders)
        item->setExpanded(!collapsed.contains(rowKey(m_symbols[item->data(0, kIndexRole).toInt()])));
    m_tree->setUpdatesEnabled(true);
}

void SymbolsPanel::choose(QTreeWidgetItem *item, bool focusEditor)
{
    if (!item)
        return;
    const int index = item->data(0, kIndexRole).toInt();
    // chosen() is not emitted for an index outside the current list.
    if (index >= 0 && index < m_symbols.size())
        emit chosen(m_symbols[index], focusEditor);
}

GoToSymbolBox::GoToSymbolBox(QWidget *parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("gotosymbol"));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("symbolfilter"));
    m_filter->setPlaceholderText(tr("Type a part of the name"));
    // Lets eventFilter() see the keys before the line edit does.
    m_filter->installEventFilter(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("symbollist"));
    m_list->setUniformItemSizes(true);
    // The focus stays in the filter, so typing goes on while the arrow keys move through the list.
    m_list->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_filter);
    layout->addWidget(m_list);
    resize(420, 300);
    connect(m_filter, &QLineEdit::textChanged, this, &GoToSymbolBox::refilter);
    connect(m_list, &QListWidget::itemActivated, this, &GoToSymbolBox::chooseCurrent);
}

void GoToSymbolBox::setSymbols(const PhpSymbolList &symbols)
{
    // Set before clear(), which can itself trigger refilter() through textChanged.
    m_symbols = symbols;
    m_filter->clear();
    // Needed when the filter was already empty: clear() then sends no textChanged, and the old
    // rows would stay.
    refilter();
}

void GoToSymbolBox::refilter()
{
    const QString typed = m_filter->text().trimmed();
    m_list->clear();
    for (int i = 0; i < m_symbols.size(); ++i) {
        const PhpSymbol &symbol = m_symbols[i];
        // Only the symbol's own name is matched, not the class put before it below. With nothing
        // typed every name matches.
        if (symbol.kind == PhpSymbol::Namespace || symbol.kind == PhpSymbol::Import
            || !symbol.name.contains(typed, Qt::CaseInsensitive))
            continue;
        QString text = SymbolsPanel::rowText(symbol);
        // A method of "Shop\Model\Product" shows as "Product::total(int $qty = 1): float", without
        // the namespace.
        if (symbol.isMember())
            text = symbol.container.section(QLatin1Char('\\'), -1) + QStringLiteral("::") + text;
        auto *item = new QListWidgetItem(text, m_list);
        item->setData(kIndexRole, i);
    }
    // With the first match current, Enter picks it without any arrow key.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void GoToSymbolBox::chooseCurrent()
{
    const QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    // A copy, so the receiver's symbol stays valid even if it calls setSymbols() in response.
    const PhpSymbol symbol = m_symbols.value(item->data(kIndexRole).toInt());
    hide();
    emit chosen(symbol);
}

bool GoToSymbolBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int row = m_list->currentRow();
        switch (key->key()) {
        case Qt::Key_Down:
            // Stops at the last row instead of wrapping. In an empty list the row is -1 and the
            // result is min(0, -1) = -1, so nothing becomes current.
            m_list->setCurrentRow(std::min(row + 1, m_list->count() - 1));
            return true;
        case Qt::Key_Up:
            m_list->setCurrentRow(std::max(row - 1, 0));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chooseCurrent();
            // Returning true keeps the key from the line edit; keys not handled here go on to it
            // as normal typing.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
