/*
 * Registers the edit actions and shares the same QAction objects between the tool bar and the
 * popup, so enabling or disabling one shows in each place. Cut, copy, paste, delete and select all
 * first ask focusedTextBox for another text widget with the focus and fall back to the main
 * editor; undo and redo go straight to the main editor. The update methods set the enabled states
 * from the editor, the registered selection sources and a remembered clipboard state.
 */
#include "editing/EditCommands.h"

#include "base/Host.h"
#include "base/Icons.h"
#include "editing/Editor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>

// The main window is the parent and so owns this object, while the popup belongs to the editor.
// The actions must be registered before the tool buttons and the popup are built, since both take
// the stored pointers.
EditCommands::EditCommands(Host *host, Editor *editor)
    : QObject(host->mainWindow()), m_editor(editor)
{
    m_undo = host->registerAction(QStringLiteral("EditUndoCmd"), tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                                  QStringLiteral("Edit"), [this] { EditUndoCmdExecute(); });
    m_redo = host->registerAction(QStringLiteral("EditRedoCmd"), tr("Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                                  QStringLiteral("Edit"), [this] { EditRedoCmdExecute(); });
    m_cut = host->registerAction(QStringLiteral("EditCutCmd"), tr("C&ut"), QKeySequence(Qt::CTRL | Qt::Key_X),
                                 QStringLiteral("Edit"), [this] { cut(); });
    m_copy = host->registerAction(QStringLiteral("EditCopyCmd"), tr("C&opy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                                  QStringLiteral("Edit"), [this] { copy(); });
    m_paste = host->registerAction(QStringLiteral("EditPasteCmd"), tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                                   QStringLiteral("Edit"), [this] { paste(); });
    m_selectAll = host->registerAction(QStringLiteral("EditSelectAllCmd"), tr("Select &All"),
                                       QKeySequence(Qt::CTRL | Qt::Key_A), QStringLiteral("Edit"), [this] { selectAll(); });
    m_delete = host->registerAction(QStringLiteral("EditDelete1"), tr("&Delete"), QKeySequence(), QString(),
                                    [this] { deleteSelection(); });
    m_undo->setIcon(Icons::standard(QStyle::SP_ArrowBack));
    m_redo->setIcon(Icons::standard(QStyle::SP_ArrowForward));
    m_delete->setIcon(Icons::standard(QStyle::SP_DialogDiscardButton));
    m_cut->setIcon(Icons::cut());
    m_copy->setIcon(Icons::copy());
    m_paste->setIcon(Icons::paste());

    host->addToolButton(1, QStringLiteral("bsSkinSpeedButton11"), m_undo, tr("Undo the last action"));
    host->addToolButton(1, QStringLiteral("bsSkinSpeedButton12"), m_redo, tr("Redo"));
    host->addToolButton(1, QStringLiteral("bsSkinSpeedButton13"), m_cut, tr("Cut selected item"));
    host->addToolButton(1, QStringLiteral("bsSkinSpeedButton14"), m_copy, tr("Copy selected item to clipboard"));
    host->addToolButton(1, QStringLiteral("bsSkinSpeedButton15"), m_paste, tr("Paste contents of clipboard"));
    host->addToolButton(1, QStringLiteral("bsSkinSpeedButton16"), m_delete, tr("Delete selected text"));

    m_popup = new QMenu(editor);
    m_popup->setObjectName(QStringLiteral("popup"));
    m_popup->addAction(m_undo);
    m_popup->addSeparator();
    m_popup->addAction(m_cut);
    m_popup->addAction(m_copy);
    m_popup->addAction(m_paste);
    m_popup->addSeparator();
    m_popup->addAction(m_delete);
    m_popup->addAction(m_selectAll);
    // The Tidy windows' text boxes share the popup and these commands.
    host->provide(this);
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The choosers are asked in order and the first one to return a menu wins; the shared
        // popup appears only when each of them returns null.
        for (const auto &choose : m_menuChoices) {
            if (QMenu *menu = choose(pos)) {
                menu->popup(m_editor->viewport()->mapToGlobal(pos));
                return;
            }
        }
        // Brings the enabled states up to date before the popup shows, as the selection may have
        // changed since the last update.
        update();
        m_popup->popup(m_editor->mapToGlobal(pos));
    });

    // Asking the clipboard on every tick would be a round trip to its owner; follow its changes.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &EditCommands::refreshClipboardState);
    // dataChanged reports only later changes, so what the clipboard already holds is read once
    // here.
    refreshClipboardState();
}

// The answer is kept in m_clipboardHasText for EditPasteCmdUpdate. mimeData may return null, which
// counts as no text.
void EditCommands::refreshClipboardState()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    m_clipboardHasText = data && (data->hasText() || data->hasFormat(QStringLiteral("text/plain")));
}

// Returns null when the main editor has the focus, or when no text widget has it; callers take
// null to mean the main editor.
QWidget *EditCommands::focusedTextBox() const
{
    QWidget *focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QTextEdit *>(focus))
        return focus;
    // Another window's editor (the Tidy result text): its viewport or itself has the focus.
    for (QWidget *w = focus; w; w = w->parentWidget()) {
        // Climbing the parents is needed because the focus may be on a child of the editor widget.
        // The nearest QsciScintilla decides, and the main editor is turned into null here.
        if (auto *other = qobject_cast<QsciScintilla *>(w))
            return other == m_editor ? nullptr : other;
    }
    return nullptr;
}

// Unlike cut and paste, this does not look at the focus: the main editor's last change is undone
// even while a text box is focused.
void EditCommands::EditUndoCmdExecute()
{
    m_editor->undo();
}

void EditCommands::EditRedoCmdExecute()
{
    m_editor->redo();
}

// The possible boxes share no base class that declares cut, so the slot is called by name through
// the meta-object. The name is resolved only at run time: a misspelt one would compile and do
// nothing. copy and paste work the same way.
void EditCommands::cut()
{
    if (QWidget *box = focusedTextBox())
        QMetaObject::invokeMethod(box, "cut");
    else
        m_editor->cut();
}

void EditCommands::copy()
{
    if (QWidget *box = focusedTextBox())
        QMetaObject::invokeMethod(box, "copy");
    else
        m_editor->copy();
}

void EditCommands::paste()
{
    if (QWidget *box = focusedTextBox())
        QMetaObject::invokeMethod(box, "paste");
    else
        m_editor->paste();
}

// Each kind of widget deletes its selection through a different call, so they are told apart by
// type here instead of by a slot name.
void EditCommands::deleteSelection()
{
    if (auto *line = qobject_cast<QLineEdit *>(focusedTextBox())) {
        // With nothing selected, del removes the character to the right of the cursor, whereas the
        // other branches leave the text as it is.
        line->del();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focusedTextBox())) {
        // textCursor returns a copy, but removing text through it still edits the document, so the
        // cursor need not be set back.
        plain->textCursor().removeSelectedText();
    } else if (auto *rich = qobject_cast<QTextEdit *>(focusedTextBox())) {
        rich->textCursor().removeSelectedText();
    } else if (auto *other = qobject_cast<QsciScintilla *>(focusedTextBox())) {
        other->removeSelectedText();
    } else {
        m_editor->removeSelectedText();
    }
}

void EditCommands::selectAll()
{
    // QsciScintilla is tested first because its selectAll takes a flag, true to select and false
    // to deselect. The other boxes have a selectAll slot without arguments.
    if (auto *other = qobject_cast<QsciScintilla *>(focusedTextBox()))
        other->selectAll(true);
    else if (QWidget *box = focusedTextBox())
        QMetaObject::invokeMethod(box, "selectAll");
    else
        m_editor->selectAll(true);
}

// True when the main editor or any registered source reports a selection. The sources let cut,
// copy and delete be enabled for text selected outside the main editor; they are asked only when
// the editor itself has no selection.
bool EditCommands::anySelection() const
{
    if (m_editor->hasSelectedText())
        return true;
    for (const auto &source : m_selectionSources) {
        if (source())
            return true;
    }
    return false;
}

// A read-only editor may still hold undo history, so both conditions are tested; redo follows the
// same rule.
void EditCommands::EditUndoCmdUpdate()
{
    m_undo->setEnabled(!m_editor->isReadOnly() && m_editor->isUndoAvailable());
}

void EditCommands::EditRedoCmdUpdate()
{
    m_redo->setEnabled(!m_editor->isReadOnly() && m_editor->isRedoAvailable());
}

void EditCommands::EditCutCmdUpdate()
{
    m_cut->setEnabled(anySelection());
}

void EditCommands::EditCopyCmdUpdate()
{
    m_copy->setEnabled(anySelection());
}

// Depends on the main editor's read-only state even when another text box has the focus, and uses
// the remembered clipboard state instead of asking the clipboard again.
void EditCommands::EditPasteCmdUpdate()
{
    m_paste->setEnabled(!m_editor->isReadOnly() && m_clipboardHasText);
}

void EditCommands::EditDelete1Update()
{
    m_delete->setEnabled(anySelection());
}

// The six updates do not depend on each other, so their order is free. Select all is not among
// them and its enabled state is never changed here.
void EditCommands::update()
{
    EditRedoCmdUpdate();
    EditDelete1Update();
    EditUndoCmdUpdate();
    EditCutCmdUpdate();
    EditCopyCmdUpdate();
    EditPasteCmdUpdate();
}
