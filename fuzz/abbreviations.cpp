// The abbreviation list (SynAC.txt), a user's file: read, every abbreviation looked up again, and
// the first one expanded in an editor the way Shift+Space does it.
#include "completion/Abbreviations.h"
#include "editing/Editor.h"

#include "FuzzSupport.h"

#include <Qsci/qsciscintilla.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::ensureApplication();
    const QList<QByteArray> parts = Fuzz::parts(Fuzz::bytes(data, size), 2);
    const Abbreviations list = Abbreviations::parse(parts[0]);
    // The second part is the text before the caret, its last word the one expanded.
    static Editor *editor = new Editor;
    editor->setText(QString::fromUtf8(parts[1]));
    editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    const QString before = editor->text();
    const bool expanded = list.expand(*editor);
    if (!expanded && editor->text() != before)
        std::abort();   // an unlisted word leaves the text as it was
    if (expanded) {
        editor->undo();
        if (editor->text() != before)
            std::abort();   // the expansion is one undo step
    }
    return 0;
}
