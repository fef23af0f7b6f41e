/*
 * Turns the snippet catalogue into menu actions and tool buttons, and adds two commands that start
 * a new HTML or PHP page. The constructor registers the page commands first and then each
 * catalogue entry; a triggered entry reaches run, which picks plain insertion, the hyperlink
 * wrapping or the insertion behind the body tag. Each of these paths opens an UndoStep before it
 * edits, so that a command made of several edits is undone as one. The icons are painted in code
 * from short labels.
 */
#include "toolpanel/SnippetCommands.h"

#include "base/Icons.h"

#include "base/Host.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "toolpanel/SnippetCatalogue.h"

#include <QAction>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <cstring>
#include <functional>

namespace {

// It carries its own line break because newPage inserts the head texts exactly as they are.
const char *const kDoctype = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";

// A short label in white on a coloured tag, shrunk to fit.
QIcon labelIcon(const QString &label, const QColor &colour)
{
    // Label and colour are captured by value, so the painter function does not depend on the
    // caller's variables.
    return Icons::draw([label, colour](QPainter &p) {
        p.setPen(colour.darker(130));
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPointSizeF(7);
        const qreal width = QFontMetricsF(font).horizontalAdvance(label);
        // The tag is 15 wide and the text may take 13 of it. A label measuring 26 at 7 points is
        // set at 7 * 13 / 26 = 3.5 points.
        if (width > 13)
            font.setPointSizeF(7 * 13 / width);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0.5, 2.5, 15, 11), Qt::AlignCenter, label);
    });
}

// A page with a folded corner and a letter: the page skeletons.
QIcon pageIcon(const QString &letter, const QColor &colour)
{
    return Icons::draw([letter, colour](QPainter &p) {
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(Qt::white);
        // The outline cuts off the top right corner, and the polyline after it draws the fold
        // inside that cut.
        p.drawPolygon(QPolygonF({QPointF(2.5, 0.5), QPointF(10, 0.5), QPointF(13.5, 4), QPointF(13.5, 15.5),
                                 QPointF(2.5, 15.5)}));
        p.drawPolyline(QPolygonF({QPointF(10, 0.5), QPointF(10, 4), QPointF(13.5, 4)}));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPointSizeF(7);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRectF(2.5, 5, 11, 10), Qt::AlignCenter, letter);
    });
}

QIcon buttonIcon(const QString &button)
{
    static const QHash<QString, QString> labels = {
        {"bsSkinSpeedButton18", "T"},   {"bsSkinSpeedButton19", "img"}, {"bsSkinSpeedButton20", "swf"},
        {"bsSkinSpeedButton21", "a"},   {"bsSkinSpeedButton22", "#"},   {"bsSkinSpeedButton23", "bg"},
        {"bsSkinSpeedButton24", "fr"},  {"bsSkinSpeedButton26", "inc"}, {"bsSkinSpeedButton28", "@"},
        {"bsSkinSpeedButton29", "req"}, {"bsSkinSpeedButton30", "echo"}, {"bsSkinSpeedButton31", "if"},
        {"bsSkinSpeedButton32", "for"},
    };
    // The number behind the common prefix chooses the colour: "bsSkinSpeedButton26" gives 26 and
    // the blue of the PHP page icon, 18 gives the orange of the HTML one. A name without a number
    // there gives 0, hence orange, and a button missing from the table is labelled "?".
    const int number = button.mid(int(std::strlen("bsSkinSpeedButton"))).toInt();
    const QColor colour = number >= 26 ? QColor(90, 100, 160) : QColor(210, 90, 40);
    return labelIcon(labels.value(button, QStringLiteral("?")), colour);
}

} // namespace

SnippetCommands::SnippetCommands(Host *host)
    : QObject(host->mainWindow()), m_host(host)
{
    auto *newHtml = m_host->registerAction(QStringLiteral("FileNewHTML"), tr("New HTML File"), QKeySequence(),
                                           QStringLiteral("File"), [this] { FileNewHTMLExecute(); });
    auto *newPhp = m_host->registerAction(QStringLiteral("FileNewPHP"), tr("New PHP File"), QKeySequence(),
                                          QStringLiteral("File"), [this] { FileNewPHPExecute(); });
    newHtml->setIcon(pageIcon(QStringLiteral("H"), QColor(210, 90, 40)));
    newPhp->setIcon(pageIcon(QStringLiteral("P"), QColor(90, 100, 160)));
    m_host->addToolButton(1, QStringLiteral("bsSkinSpeedButton6"), newHtml, tr("Create a new HTML file"));
    m_host->addToolButton(1, QStringLiteral("bsSkinSpeedButton7"), newPhp, tr("Create a new PHP file"));

    // In catalogue order: a submenu takes its place when its first entry is registered.
    for (const SnippetEntry &entry : SnippetCatalogue::entries())
        registerEntry(entry);
}

Editor &SnippetCommands::editor() const
{
    return *&m_host->editor();
}

void SnippetCommands::registerEntry(const SnippetEntry &entry)
{
    const QString path = QString::fromLatin1(entry.menuPath);
    // The action keeps a reference to the entry, which stays valid because the catalogue is a
    // static list that is not changed once built. A key of 0 makes an empty key sequence, so such
    // an entry has no shortcut.
    QAction *action = m_host->registerAction(QString::fromLatin1(entry.name), QString::fromLatin1(entry.caption),
                                             QKeySequence(entry.key), path, [this, &entry] { run(entry); });
    if (entry.button) {
        action->setIcon(buttonIcon(QString::fromLatin1(entry.button)));
        m_host->addToolButton(entry.toolRow(), QString::fromLatin1(entry.button), action,
                              QString::fromLatin1(entry.hint));
    }
}


void SnippetCommands::run(const SnippetEntry &entry)
{
    // The two special cases return early because they open their own undo group.
    switch (entry.special) {
    case SnippetEntry::Hyperlink:
        Hyperlink(entry);
        return;
    case SnippetEntry::BodyAttribute:
        insertAfterBodyTag(entry);
        return;
    case SnippetEntry::Ordinary:
        break;
    }
    UndoStep group(editor());
    SnippetCatalogue::insert(editor(), entry);
}

void SnippetCommands::Hyperlink(const SnippetEntry &entry)
{
    Editor &e = editor();
    UndoStep group(e);
    if (!e.hasSelectedText()) {
        SnippetCatalogue::insert(e, entry);
        return;
    }
    // Text and start are read before the insertion, which replaces the selection they describe.
    const QString selected = e.selectedText();
    const qint64 a = e.selStart();
    e.InsertPlainText(QStringLiteral("<a href=\"file.html\">") + selected + QStringLiteral("</a>"));
    // From the opening quote of the address to past its closing quote: typing replaces the
    // quoted address as a whole.
    e.setSelStart(a + 8);
    e.setSelEnd(a + 19);
}

void SnippetCommands::insertAfterBodyTag(const SnippetEntry &entry)
{
    Editor &e = editor();
    // ASCII case only, as a case-insensitive search would also fold non-ASCII letters; the first
    // match counts, even inside a comment or a longer name such as "<bodyguard".
    static const char pattern[] = "<[Bb][Oo][Dd][Yy]";
    // The match is case-sensitive, and the bracket pairs alone accept either case. The result is a
    // byte position, negative when the document has no such tag.
    const qint64 at = e.findInTarget(QByteArray(pattern), Editor::FindRegex | Editor::FindMatchCase, 0, e.length());
    UndoStep group(e);
    // The byte position is turned into a character index first, as the two differ once multi-byte
    // characters precede the tag. Adding 5 steps over the bracket and "body": a tag at character
    // 40 puts the start at 45. Without a tag, the template goes in at the current caret or
    // selection.
    if (at >= 0)
        e.setSelStart(e.charIndexFromPosition(at) + 5);
    SnippetCatalogue::insert(e, entry);
}

void SnippetCommands::FileNewHTMLExecute()
{
    // The head texts and the title end their own lines, while the tail lines have no ending
    // because newPage puts a break before each. The title's own break therefore leaves an empty
    // line before the closing head tag, and each empty string in the tail gives one more.
    newPage({QString::fromLatin1(kDoctype), QStringLiteral("<html>\r\n"), QStringLiteral("<head>\r\n")},
            QStringLiteral("<title>|Title here |</title>\r\n"),
            {QStringLiteral("</head>"), QString(), QStringLiteral("<body bgcolor=\"#FFFFFF\">"), QString(), QString(),
             QString(), QString(), QStringLiteral("</body>"), QStringLiteral("</html>")});
}

void SnippetCommands::FileNewPHPExecute()
{
    // This title has no line break of its own, so the closing head tag follows on the next line.
    // The empty string leaves a blank line between the PHP marks for the code.
    newPage({QString::fromLatin1(kDoctype), QStringLiteral("<html>\r\n"), QStringLiteral("<head>\r\n")},
            QStringLiteral("<title>|Title here!|</title>"),
            {QStringLiteral("</head>"), QStringLiteral("<body bgcolor=\"#FFFFFF\">"), QStringLiteral("<?"), QString(),
             QStringLiteral("?>"), QStringLiteral("</body>"), QStringLiteral("</html>")});
}

void SnippetCommands::newPage(const QStringList &head, const QString &title, const QStringList &tail)
{
    Document *document = &m_host->document();
    // The save check has to come first, while the document still has its old name and text.
    document->CheckFileSave();
    document->SetFileName(Document::untitled());
    Editor &e = editor();
    // One Undo brings the previous text back. The replaced text leaves the editor modified:
    // Scintilla's modified flag follows the undo history, so no save point is set here.
    UndoStep group(e);
    // Not QsciScintilla::clear(): that also forgets the undo history.
    e.removeAllText();
    for (const QString &text : head)
        e.InsertPlainText(text);
    // The title is inserted after the head because it goes in at the caret, which the head texts
    // have moved to their end.
    e.InsertTemplate(title);
    // Each line of tail becomes a new last line; appending keeps the title selected.
    QByteArray bytes;
    // The break comes before each line, not after it, so the page ends without a trailing line
    // break.
    for (const QString &line : tail)
        bytes += e.lineBreak() + e.toDocumentBytes(line);
    e.appendBytes(bytes);
}
