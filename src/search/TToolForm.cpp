/*
 * Carries out find and replace on the host's editor from the settings in its own controls. A
 * command first calls mapOptions, which selects the engine and stores m_options, and then run,
 * which passes the texts and those options to m_search. While replacing, m_search calls back into
 * EditorReplaceText for a match, and the answer of the confirmation dialog decides what happens to
 * it. notFound reads m_options too, so mapOptions has to come first. The window is hidden after
 * use, not destroyed, so its texts remain for F3.
 */
#include "search/TToolForm.h"

#include "base/Icons.h"

#include "base/SkinMessage.h"
#include "base/Host.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "search/TConfirmReplaceDialog.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QIcon findIcon()
{
    // Drawn on an 18-pixel grid.
    return Icons::draw([](QPainter &p) {
        // Shrinks the 18-unit drawing to 16 units; the handle's end at 16 lands at about 14.2.
        p.scale(16.0 / 18, 16.0 / 18);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawEllipse(QRectF(2, 2, 9, 9));
        p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(16, 16));
    });
}

} // namespace

// The title hint alone, together with CustomizeWindowHint, gives a title bar without a close
// button.
TToolForm::TToolForm(Host *host)
    : QDialog(host->mainWindow(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_host(host),
      m_search(&host->editor())
{
    setObjectName(QStringLiteral("ToolForm"));
    setWindowTitle(tr("Find / Replace"));
    // The main window takes no input while this window is up.
    setWindowModality(Qt::ApplicationModal);
    resize(486, 354);
    createControls();
    // The callback captures this. m_search is a member, so it does not outlive the window it
    // calls.
    m_search.setOnReplaceText([this](const QString &search, const QString &replace, int line, int column) {
        return EditorReplaceText(search, replace, line, column);
    });
    registerOn(host);
    connect(m_ftext, &QsciScintilla::textChanged, this, &TToolForm::updateButtons);
    // No textChanged has been sent yet, so the buttons, enabled by default, are brought in line
    // with the empty search box here.
    updateButtons();
}

void TToolForm::createControls()
{
    auto box = [this](const char *name) {
        auto *edit = new PlainTextBox(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    m_ftext = box("ftext");
    m_rtext = box("rtext");
    auto check = [this](const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    m_casesen = check("casesen", tr("C&ase sensitivity"));
    m_whole = check("whole", tr("&Whole words only"));
    m_selected = check("selected", tr("&Selected text only"));
    m_engine = check("engine", tr("Search For Regex Expression "));
    QFont bold = m_engine->font();
    bold.setBold(true);
    m_engine->setFont(bold);

    auto *direction = new QGroupBox(tr("Direction"), this);
    direction->setObjectName(QStringLiteral("direction"));
    m_direction = new QButtonGroup(direction);
    auto *directions = new QVBoxLayout(direction);
    for (const QString &item : {tr("Forward"), tr("Backward")}) {
        auto *radio = new QRadioButton(item, direction);
        // The id is the number of buttons already in the group, so Forward gets 0 and Backward 1.
        // direction() returns this id and mapOptions compares it with 1, so the order of the
        // captions must stay.
        m_direction->addButton(radio, int(m_direction->buttons().size()));
        directions->addWidget(radio);
    }
    // Without a checked button checkedId() would return -1, which is neither direction.
    setDirection(0);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Keeps Enter from clicking a button merely because it is in a dialog.
        b->setAutoDefault(false);
        return b;
    };
    m_find = button("find", tr("&Find"));
    m_replace = button("Replace", tr("&Replace"));
    m_replaceAll = button("ReplaceAll", tr("Replace &All"));
    // Button clicks come from the dialog's own event loop: failures go to the error box there.
    connect(m_find, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { findClick(); }); });
    connect(m_replace, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { ReplaceClick(); }); });
    connect(m_replaceAll, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { ReplaceAllClick(); }); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Search text :"), this), 0, 0);
    grid->addWidget(m_ftext, 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Replace with :"), this), 2, 0);
    grid->addWidget(m_rtext, 3, 0, 1, 2);
    auto *checks = new QVBoxLayout;
    for (QCheckBox *c : {m_casesen, m_whole, m_selected, m_engine})
        checks->addWidget(c);
    grid->addLayout(checks, 4, 0);
    grid->addWidget(direction, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_find, m_replace, m_replaceAll})
        buttons->addWidget(b);
    grid->addLayout(buttons, 5, 0, 1, 2);
}

void TToolForm::registerOn(Host *host)
{
    QAction *find = host->registerAction(QStringLiteral("Find1"), tr("&Find Replace"),
                                         QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Edit"),
                                         [this] { Find1Click(); });
    find->setIcon(findIcon());
    // The tool button shares the menu command's action, so the action must be registered, and
    // given its icon, first.
    host->addToolButton(1, QStringLiteral("bsSkinSpeedButton17"), find, tr("Find/Replace"));
    host->registerAction(QStringLiteral("fnext"), tr("Find"), QKeySequence(Qt::Key_F3), QString(),
                         [this] { findNext(); });
}

int TToolForm::direction() const
{
    return m_direction->checkedId();
}

// An index without a button is ignored and the current choice stays.
void TToolForm::setDirection(int index)
{
    if (QAbstractButton *b = m_direction->button(index))
        b->setChecked(true);
}

// The three buttons change together, so the state of Find stands for all of them, and typing
// further characters into a filled box changes nothing.
void TToolForm::updateButtons()
{
    const bool enabled = !m_ftext->isEmpty();
    if (m_find->isEnabled() != enabled) {
        m_find->setEnabled(enabled);
        m_replace->setEnabled(enabled);
        m_replaceAll->setEnabled(enabled);
    }
}

void TToolForm::Find1Click()
{
    show();
    raise();
    activateWindow();
}

void TToolForm::findNext()
{
    if (m_ftext->isEmpty())
        Find1Click();
    else
        fnextExecute();
}

// Only the first showing places the window; later ones leave it where the user moved it. The
// search text is selected so that typing replaces it.
void TToolForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        // Puts the window's middle on the middle of the free screen area. With an area of 1920 by
        // 1040 at the origin and a window of 486 by 354, that is (959, 519) minus (242, 176), so
        // the corner goes to (717, 343).
        if (QScreen *screen = m_host->mainWindow()->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    m_ftext->setFocus();
    m_ftext->selectAll();
}

// start brings the flags that belong to the command, such as Replace or Prompt; the four flags
// below are set or cleared from the controls. The engine is chosen anew each time because its box
// may have changed since the last command.
void TToolForm::mapOptions(SearchOptions start)
{
    m_search.setEngine(m_engine->isChecked() ? SearchEngine::SynEditRegex : SearchEngine::SynEditSearch);
    SearchOptions options = start;
    options.setFlag(SearchOption::MatchCase, m_casesen->isChecked());
    options.setFlag(SearchOption::SelectedOnly, m_selected->isChecked());
    options.setFlag(SearchOption::WholeWord, m_whole->isChecked());
    options.setFlag(SearchOption::Backwards, direction() == 1);
    m_options = options;
}

// The callers take a result of 0 as nothing found.
int TToolForm::run(const QString &replace)
{
    return m_search.SearchReplace(m_ftext->toPlainText(), replace, m_options);
}

void TToolForm::notFound()
{
    QApplication::beep();
    const QString name = QFileInfo(m_host->document().FileName()).fileName();
    // Both values go into a single arg() call, so a "%2" typed in the search text is shown as
    // typed and not replaced by the file name.
    m_host->bsSkinMessage1().information(tr("Couldn't find %1 in %2").arg(m_ftext->toPlainText(), name));
    Editor *editor = &m_host->editor();
    // Collapses the selection on the side the search was heading for. With 10 to 15 selected, a
    // forward search leaves the caret at 15 and a backward one at 10.
    const qint64 point = m_options.testFlag(SearchOption::Backwards) ? editor->selectionStartPosition()
                                                                     : editor->selectionEndPosition();
    editor->selectPositions(point, point);
}

// Starts from no options, so neither Replace nor Prompt is set and the run only searches.
void TToolForm::fnextExecute()
{
    mapOptions({});
    // Hidden first, so that the message and the selected match are seen over the editor.
    hide();
    if (run(QString()) == 0)
        notFound();
}

// Makes one run that asks about the matches. Unlike Find, the window stays visible during the run
// and is hidden at the end.
void TToolForm::ReplaceClick()
{
    mapOptions(SearchOption::Replace | SearchOption::ReplaceAll | SearchOption::Prompt);
    Editor *editor = &m_host->editor();
    {
        // The inner block bounds the lifetime of undo: it spans the run and the modified flag, and
        // ends before the dialogs are put away.
        UndoStep undo(*editor);
        if (run(m_rtext->toPlainText()) == 0)
            notFound();
        EditorSearch::setModifiedFlag(editor);
    }
    // Deleting null is harmless when no question was asked. The destructor clears the shared
    // reference, so the next instance() makes a new dialog.
    delete TConfirmReplaceDialog::existing();
    hide();
}

// Uses the same options as ReplaceClick but repeats the run, all within one UndoStep. The
// replacement text is read once, so every run uses the same one.
void TToolForm::ReplaceAllClick()
{
    mapOptions(SearchOption::Replace | SearchOption::ReplaceAll | SearchOption::Prompt);
    Editor *editor = &m_host->editor();
    const QString replace = m_rtext->toPlainText();
    {
        UndoStep undo(*editor);
        for (;;) {
            if (run(replace) == 0)
                notFound();
            // Runs continue from where the last one stopped (after a Cancel); one that meets a
            // match without moving on (an empty match at the end of the text) would never end.
            const qint64 caret = editor->caretPosition();
            // The length is compared as well as the caret, because a replacement may leave the
            // caret where it was. If "abc" becomes "x" in a text of 100, the length drops to 98,
            // which counts as progress and keeps the loop going.
            const qint64 length = editor->length();
            if (run(replace) == 0 || (editor->caretPosition() == caret
                                      && editor->length() == length))
                break;
        }
        EditorSearch::setModifiedFlag(editor);
    }
    hide();
}

// Answers m_search for one match: replace it, skip it, replace all the rest, or cancel. line and
// column give the start of the match, which is needed only to place the question beside it.
TSynReplaceAction TToolForm::EditorReplaceText(const QString &search, const QString &replace, int line, int column)
{
    Editor *editor = &m_host->editor();
    // The destructor updates the modified flag on each way out of the method, so it has to be
    // declared before the first return.
    struct MarkModified
    {
        Editor *editor;
        ~MarkModified() { EditorSearch::setModifiedFlag(editor); }
    } markModified{editor};
    // Equal texts would change nothing, so the match is skipped without a question.
    if (search == replace)
        return raSkip;

    // Scintilla positions count bytes, while positionRelative steps over whole characters, so the
    // column is not simply added to the line's start.
    const qint64 pos = editor->positionRelative(editor->lineStart(line), column);
    // The dialog is a window of its own, so the match and the reference rectangle are both
    // converted to screen coordinates.
    const QPoint match = editor->viewport()->mapToGlobal(editor->pointFromPosition(pos));
    const QRect reference(m_host->mainWindow()->mapToGlobal(QPoint(0, 0)), m_host->mainWindow()->size());
    const int lineHeight = editor->textHeight(line);

    TConfirmReplaceDialog *dialog = TConfirmReplaceDialog::instance();
    dialog->PlaceNearMatch(reference, match.x(), match.y(), match.y() + lineHeight, search);
    switch (dialog->ask()) {
    case TConfirmReplaceDialog::Yes:
        return raReplace;
    case TConfirmReplaceDialog::No:
        return raSkip;
    case TConfirmReplaceDialog::YesToAll:
        return raReplaceAll;
    // Takes in the Cancel button and also Rejected, which Escape or closing the dialog gives.
    default:
        return raCancel;
    }
}
