#include "emmet/EmmetFields.h"

#include "editing/Editor.h"
#include "editing/EditorChange.h"

#include <QKeyEvent>

EmmetFields::EmmetFields(Editor *editor, std::function<bool()> listShown)
    : QObject(editor), m_editor(editor), m_listShown(std::move(listShown))
{
    connect(editor, &Editor::textChanging, this, [this](const EditorChange &change) {
        if (active())
            changing(change);
    });
}

void EmmetFields::start(const QVector<Range> &fields)
{
    stop();
    if (fields.isEmpty())
        return;
    m_fields = fields;
    m_document = m_editor->documentPointer();
    // The filter installed last sees a key first: the editor's other key filters (auto-correction
    // takes Tab as the end of a word) get Tab only when it does not move to a field.
    m_editor->installEventFilter(this);
    select(0);
}

void EmmetFields::stop()
{
    m_current = -1;
    m_fields.clear();
    m_editor->removeEventFilter(this);
}

void EmmetFields::select(int index)
{
    const Range field = m_fields[index];
    m_editor->selectPositions(field.start, field.end);
    m_editor->ensureCursorVisible();
    // The last field leaves nothing to move on to.
    if (index == m_fields.size() - 1)
        stop();
    else
        m_current = index;
}

bool EmmetFields::selectionInCurrent() const
{
    const Range field = m_fields[m_current];
    const qint64 from = m_editor->selectionStartPosition();
    const qint64 to = m_editor->selectionEndPosition();
    return from >= field.start && to <= field.end;
}

void EmmetFields::changing(const EditorChange &change)
{
    const bool inserting = change.inserted;
    const qint64 position = change.position, length = change.length;
    if (m_editor->documentPointer() != m_document) {
        stop();
        return;
    }
    Range &field = m_fields[m_current];
    const qint64 changeEnd = inserting ? position : position + length;
    if (position < field.start || changeEnd > field.end) {
        stop();
        return;
    }
    const qint64 delta = inserting ? length : -length;
    const qint64 oldEnd = field.end;
    field.end += delta;
    for (int i = 0; i < m_fields.size(); ++i) {
        Range &other = m_fields[i];
        if (i == m_current)
            continue;
        // Fields are apart: one after the current field starts at or after its end.
        if (other.start > position || (other.start == position && other.start >= oldEnd)) {
            other.start += delta;
            other.end += delta;
        }
    }
}

bool EmmetFields::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor || event->type() != QEvent::KeyPress || !active())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Escape) {
        stop();
        return false;
    }
    const bool next = key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier;
    const bool back = key->key() == Qt::Key_Backtab && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;
    if (!next && !back)
        return false;
    // A completion list takes Tab for itself.
    if (m_editor->isListActive() || (m_listShown && m_listShown()))
        return false;
    if (m_editor->documentPointer() != m_document || !selectionInCurrent()) {
        stop();
        return false;
    }
    if (next)
        select(m_current + 1);
    else if (m_current > 0)
        select(m_current - 1);
    return true;
}
