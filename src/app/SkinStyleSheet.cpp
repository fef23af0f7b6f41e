/*
 * Writes the values of a SkinFile as Qt style sheet rules. build() walks the rows of table(), not
 * the sections of the file, so the file's order has no effect on which rule wins. For each part
 * with values it writes the plain look first, then the items, hover, pressed and disabled, because
 * of two equally specific rules the later one applies. Values are copied as they stand, apart from
 * picture paths, which url() quotes, so build() relies on the checks made when the skin was
 * parsed.
 */
#include "app/SkinStyleSheet.h"

#include "app/SkinFile.h"

#include <QHash>
#include <QStringList>

namespace {

// One row ties a part to its widgets. With items empty, hover and pressed go to the selectors
// themselves.
struct PartSelectors
{
    // Must match the lower-case spelling in SkinFile::partNames(); a part without a row here would
    // be accepted in a file but draw nothing.
    const char *part;
    QStringList selectors;
    // Where the part's items are (menu items, tabs); hover and pressed go to them.
    QStringList items;
    // The pseudo-state of a pressed item: selected tabs and menu items, pressed buttons.
    const char *pressed;
};

// In the order the rules are written: general widgets before the ones inside particular places,
// so that the status bar's labels and gauge win over labels and gauges elsewhere.
const QList<PartSelectors> &table()
{
    static const QList<PartSelectors> parts = {
        {"panel", {"QMainWindow", "QDialog", "QMessageBox", "QInputDialog", "QFileDialog", "QStackedWidget",
                   "QScrollArea", "QSplitter"}, {}, ":pressed"},
        {"controlbar", {"QToolBar"}, {}, ":pressed"},
        {"mainmenubar", {"QMenuBar", "QMenu"}, {"QMenuBar::item", "QMenu::item"}, ":selected"},
        {"toolpanel", {"QToolBox"}, {"QToolBox::tab"}, ":selected"},
        {"expanel", {"ExPanel"}, {}, ":pressed"},
        {"toolbutton", {"QToolButton"}, {}, ":pressed"},
        {"button", {"QPushButton"}, {}, ":pressed"},
        {"checkbox", {"QCheckBox"}, {}, ":checked"},
        {"radiobox", {"QRadioButton"}, {}, ":checked"},
        {"label", {"QLabel"}, {}, ":pressed"},
        {"stdlabel", {"QMessageBox QLabel", "QInputDialog QLabel", "QFileDialog QLabel"}, {}, ":pressed"},
        {"edit", {"QLineEdit"}, {}, ":focus"},
        {"buttonedit", {"QComboBox:editable"}, {}, ":focus"},
        {"memo", {"QPlainTextEdit", "QTextEdit"}, {}, ":focus"},
        {"combobox", {"QComboBox", "QComboBox QAbstractItemView"}, {}, ":on"},
        {"listbox", {"QListView"}, {"QListView::item"}, ":selected"},
        {"listview", {"QTreeView", "QTableView"}, {"QTreeView::item", "QTableView::item"}, ":selected"},
        {"spinedit", {"QAbstractSpinBox"}, {}, ":focus"},
        {"groupbox", {"QGroupBox"}, {}, ":checked"},
        {"tab", {"QTabWidget::pane", "QTabBar::tab"}, {"QTabBar::tab"}, ":selected"},
        {"vsplitter", {"QSplitter::handle"}, {}, ":pressed"},
        {"statusbar", {"QStatusBar"}, {}, ":pressed"},
        {"statuspanel", {"QStatusBar QLabel"}, {}, ":pressed"},
        {"gauge", {"QProgressBar"}, {}, ":pressed"},
        {"statusgauge", {"QStatusBar QProgressBar"}, {}, ":pressed"},
        {"resizebutton", {"QHeaderView::section"}, {}, ":pressed"},
    };
    return parts;
}

QString withState(const QStringList &selectors, const QString &state)
{
    // The state goes on each selector before joining, since in a comma list it would bind to the
    // last one alone: ":selected" gives "QTreeView::item:selected, QTableView::item:selected".
    QStringList out;
    for (const QString &s : selectors)
        out << s + state;
    return out.join(QStringLiteral(", "));
}

QString url(const QString &path)
{
    QString escaped = path;
    // Backslashes are doubled first; the other way round, the ones put before quotes would be
    // doubled too and the quote would end the string. Picture names need this because parse() does
    // not hold them to the plain characters.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral("url(\"%1\")").arg(escaped);
}

void rule(QString &out, const QString &selector, const QStringList &declarations)
{
    // Leaving out empty rules lets build() call this for every state without asking whether the
    // skin sets it. Two declarations come out as "QPushButton { color: red; padding: 2px; }".
    if (declarations.isEmpty())
        return;
    out += selector + QStringLiteral(" { ") + declarations.join(QStringLiteral("; ")) + QStringLiteral("; }\n");
}

} // namespace

QStringList SkinStyleSheet::selectors(const QString &part)
{
    for (const PartSelectors &p : table()) {
        if (part == QLatin1String(p.part))
            return p.selectors;
    }
    // An unknown part gives an empty list, not an error.
    return {};
}

QString SkinStyleSheet::build(const SkinFile &skin)
{
    QString out;
    for (const PartSelectors &p : table()) {
        const QMap<QString, QString> v = skin.part(QString::fromLatin1(p.part));
        // A part that is absent and one without properties look the same here, and both keep the
        // native look.
        if (v.isEmpty())
            continue;
        const QString base = p.selectors.join(QStringLiteral(", "));
        QStringList plain;
        if (v.contains("background"))
            plain << "background-color: " + v["background"];
        if (v.contains("color"))
            plain << "color: " + v["color"];
        if (v.contains("border"))
            plain << "border: " + v["border"];
        if (v.contains("border-radius"))
            plain << "border-radius: " + v["border-radius"];
        if (v.contains("padding"))
            plain << "padding: " + v["padding"];
        if (v.contains("font-weight"))
            plain << "font-weight: " + v["font-weight"];
        if (v.contains("font-style"))
            plain << "font-style: " + v["font-style"];
        if (v.contains("selection-background"))
            plain << "selection-background-color: " + v["selection-background"];
        if (v.contains("selection-color"))
            plain << "selection-color: " + v["selection-color"];
        if (v.contains("image"))
            plain << "background-image: " + url(v["image"]);
        rule(out, base, plain);

        // Items (menu entries, tabs, list rows) are drawn apart from their widget.
        const QStringList &items = p.items.isEmpty() ? p.selectors : p.items;
        if (!p.items.isEmpty()) {
            QStringList itemPlain;
            if (v.contains("color"))
                itemPlain << "color: " + v["color"];
            // Tabs are boxes of their own and repeat the part's background, border and padding.
            // Menu entries and list rows are made transparent instead, so that the widget's
            // background shows through until a hover or pressed rule covers it.
            if (p.items.constFirst().startsWith(QLatin1String("QTabBar")) || p.items.constFirst().startsWith(QLatin1String("QToolBox"))) {
                if (v.contains("background"))
                    itemPlain << "background-color: " + v["background"];
                if (v.contains("border"))
                    itemPlain << "border: " + v["border"];
                if (v.contains("padding"))
                    itemPlain << "padding: " + v["padding"];
            } else {
                itemPlain << QStringLiteral("background-color: transparent");
            }
            if (p.selectors != p.items)
                rule(out, p.items.join(QStringLiteral(", ")), itemPlain);
        }
        // Hover comes before pressed because a pressed button is usually under the pointer as
        // well, and the later rule has to win.
        QStringList hover;
        if (v.contains("hover-background"))
            hover << "background-color: " + v["hover-background"];
        if (v.contains("hover-color"))
            hover << "color: " + v["hover-color"];
        if (v.contains("hover-image"))
            hover << "background-image: " + url(v["hover-image"]);
        // A menu shows the item under the pointer as its selected one.
        const bool menu = p.part == QLatin1String("mainmenubar");
        rule(out, withState(items, menu ? QStringLiteral(":selected") : QStringLiteral(":hover")), hover);
        QStringList pressed;
        if (v.contains("pressed-background"))
            pressed << "background-color: " + v["pressed-background"];
        if (v.contains("pressed-color"))
            pressed << "color: " + v["pressed-color"];
        if (v.contains("pressed-image"))
            pressed << "background-image: " + url(v["pressed-image"]);
        const QString pressedState = QString::fromLatin1(p.pressed);
        // Hover has already taken ":selected" for menus, so the state from the table would put
        // both looks on the same items; ":pressed" keeps them apart. A list row uses the table's
        // ":selected" here and ":hover" above.
        rule(out, withState(items, menu ? QStringLiteral(":pressed") : pressedState), pressed);
        // Goes to the widgets, not to the items, and comes last so that it wins over the plain
        // text colour.
        if (v.contains("disabled-color"))
            rule(out, withState(p.selectors, QStringLiteral(":disabled")), {"color: " + v["disabled-color"]});
    }
    return out;
}
