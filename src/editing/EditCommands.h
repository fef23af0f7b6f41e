#pragma once

#include <QObject>
#include <functional>

class Editor;
class QAction;
class QMenu;
class Host;
class QPoint;
class QWidget;

// Undo, redo, cut, copy, paste, delete and select all. They act on the focused plain text box when
// one has the focus (an address box, a result text), on the editor otherwise. Their
// enabled states are recomputed by the main window's tick (update()).
class EditCommands : public QObject
{
    Q_OBJECT

public:
    EditCommands(Host *host, Editor *editor);

    void EditUndoCmdExecute();
    void EditRedoCmdExecute();
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();

    void EditUndoCmdUpdate();
    void EditRedoCmdUpdate();
    void EditCutCmdUpdate();
    void EditCopyCmdUpdate();
    void EditPasteCmdUpdate();
    void EditDelete1Update();
    // All update handlers, in the tick's order (Redo, Delete, Undo, Cut, Copy, Paste).
    void update();

    // Another window's text box whose selection also enables Cut, Copy and Delete (the Tidy
    // result text); returns true while it has a non-empty selection.
    void addSelectionSource(std::function<bool()> hasSelection) { m_selectionSources.push_back(std::move(hasSelection)); }

    QMenu *popup() const { return m_popup; }
    // A menu to show on a right click instead of popup() (nullptr leaves it); pos is in the
    // coordinates of the editor's viewport.
    void addMenuChoice(std::function<QMenu *(const QPoint &pos)> choose) { m_menuChoices.push_back(std::move(choose)); }

private:
    QWidget *focusedTextBox() const;
    bool anySelection() const;
    void refreshClipboardState();

    Editor *m_editor;
    QAction *m_undo, *m_redo, *m_cut, *m_copy, *m_paste, *m_delete, *m_selectAll;
    QMenu *m_popup;
    bool m_clipboardHasText = false;
    std::vector<std::function<bool()>> m_selectionSources;
    std::vector<std::function<QMenu *(const QPoint &)>> m_menuChoices;
};
