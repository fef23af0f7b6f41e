// Snippet insertion and the "between" test on a real (offscreen) editor: snippet files (.vtj) and
// the documents they go into are outside text. The input is five texts cut at NUL bytes: settings
// (first byte: bit 0 keeps a final ";", bit 1 an 8-bit document; second byte: the caret; third:
// the selection's length), the document's bytes, the template, and the open and close marks.
#include "editing/Editor.h"
#include "editing/TextRoutines.h"

#include "FuzzSupport.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::ensureApplication();
    static Editor *editor = new Editor;
    const QList<QByteArray> part = Fuzz::parts(Fuzz::bytes(data, size), 5);
    const QByteArray &settings = part[0];
    auto setting = [&settings](int i) { return i < settings.size() ? uint8_t(settings[i]) : uint8_t(0); };
    QByteArray document = part[1];
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    editor->loadFrom(buffer, document.size());
    editor->setUnicodeMode(!(setting(0) & 2));
    editor->setPvir(setting(0) & 1);
    const long length = long(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    const long caret = setting(1) % (length + 1);
    const long anchor = std::min<long>(length, caret + setting(2));
    // Scintilla keeps positions off the middle of a character; the editor sees what a user could.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    TextRoutines::between(*editor, QString::fromUtf8(part[3]), QString::fromUtf8(part[4]));
    editor->InsertTemplate(QString::fromUtf8(part[2]));
    TextRoutines::between(*editor, QString::fromUtf8(part[3]), QString::fromUtf8(part[4]));
    editor->selStart();
    editor->selEnd();
    editor->SendScintilla(QsciScintillaBase::SCI_UNDO);
    return 0;
}
