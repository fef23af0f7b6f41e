// A file the user opens: its bytes loaded into the editor (UTF-8 or not, any line breaks), styled
// from start to end by one of the highlighters (the first byte chooses which) and written back
// as a save writes it.
#include "document/Highlighters.h"
#include "editing/Editor.h"

#include "FuzzSupport.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Fuzz::ensureApplication();
    static Highlighters *highlighters = new Highlighters;
    static Editor *editor = new Editor;
    editor->setLexer(highlighters->lexer(data[0] % Highlighters::Count));
    QByteArray file = Fuzz::bytes(data + 1, size - 1);
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    editor->loadFrom(in, file.size());
    editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    editor->writeTo(out);
    return 0;
}
