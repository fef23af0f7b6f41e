#include "editing/Editor.h"

#include "document/CodePage.h"

#include "base/AppError.h"
#include "document/EightBitCodePage.h"
#include "base/LineBreaks.h"
#include "document/ViewRestyler.h"
#include "editing/EditorAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QIODevice>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <algorithm>
#include <optional>
#include <cstring>
#include <utility>

// Scintilla's document loader interface, as Scintilla declares it (its header is not installed
// with QScintilla). The object SCI_CREATELOADER returns implements Scintilla's ILoader: this class
// must be that very type, same name in the same (global) namespace, for the calls to be calls on
// the object's own type. Outside an anonymous namespace too: with internal linkage the compiler
// may prove that no class implements it and turn the calls into pure-virtual traps.
class ILoader
{
public:
    virtual int Release() = 0;
    virtual int AddData(const char *data, std::ptrdiff_t length) = 0;
    virtual void *ConvertToDocument() = 0;
};

namespace {

constexpr qint64 kReadChunk = 1 << 20;
constexpr qint64 kTypingRoom = 1 << 20;
constexpr qint64 kWriteSlice = 1 << 20;
// Bytes lexed before the first shown line when styling resumes in the middle of a document, so
// the lexer has found its state again by the time it reaches the view.
constexpr qint64 kLexContext = 256 << 10;

} // namespace

UndoStep::UndoStep(Editor &editor)
    : m_editor(editor)
{
    m_editor.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
}

UndoStep::~UndoStep()
{
    m_editor.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}

Editor::Editor(QWidget *parent)
    : QsciScintilla(parent)
{
    // QScintilla's accessible text interface counts the characters from the start of the document
    // on every caret move (200 ms at the end of a 50 MB page); ours goes through a line index. Qt
    // asks the factories with the most derived class name first, so ours is found first.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(EditorAccessible::create);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(QStringLiteral("Editor"));
    configure();
    connect(this, &QsciScintillaBase::SCEN_CHANGE, this, &Editor::onTextChanged);
    decodeChanges();
    EditorAccessible::announceChanges(this);
    viewport()->installEventFilter(this);
}

void Editor::configure()
{
    // QScintilla's accessibility bridge turns every insert/delete notification into a walk from
    // the start of the document; keeping those two notifications off makes typing cost the same in
    // a 50 MB document as in a small one. Changes are heard before they are made instead (Scintilla
    // sends SCEN_CHANGE only for notifications in the mask).
    SendScintilla(SCI_SETMODEVENTMASK,
                  SC_MOD_CHANGEMARKER | SC_MOD_CHANGEFOLD | SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    SendScintilla(SCI_SETCODEPAGE, SC_CP_UTF8);
    SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);
    // Scrolling styles the new view at once, from Scintilla's styled end on, before any paint we
    // could bound (see ensureViewStyled); idle styling makes it style a little and go on later.
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
    setIndentationsUseTabs(true);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, QStringLiteral("000000"));
    setMarginWidth(1, 16);
    setMarginSensitivity(1, true);
    // F1 stays the main window's help with nothing freed here: Scintilla's key map holds only
    // its named keys (SCK_*) and characters below 0x80, so no F key ever reaches it, and
    // QScintilla claims no unbound F key as a shortcut override.
}

QByteArray Editor::toDocumentBytes(const QString &text) const
{
    return normalizeLineBreaks(m_utf8 ? text.toUtf8() : EightBitCodePage::encode(text));
}

QString Editor::fromDocumentBytes(const QByteArray &bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : EightBitCodePage::decode(bytes);
}

qint64 Editor::selStart() const
{
    return charIndexFromPosition(SendScintilla(SCI_GETSELECTIONSTART));
}

qint64 Editor::selEnd() const
{
    return charIndexFromPosition(SendScintilla(SCI_GETSELECTIONEND));
}

void Editor::setSelStart(qint64 index)
{
    const qint64 pos = positionFromCharIndex(index);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(pos), static_cast<long>(pos));
}

void Editor::setSelEnd(qint64 index)
{
    const qint64 start = SendScintilla(SCI_GETSELECTIONSTART);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(positionFromCharIndex(index)), static_cast<long>(start));
}

namespace {

// Removes the first "|" of text; its 1-based position in characters (code points), 0 if none.
qint64 takeMarker(QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('|'));
    if (at < 0)
        return 0;
    text.remove(at, 1);
    qint64 characters = 0;
    for (qsizetype i = 0; i < at; ++i) {
        if (!text[i].isLowSurrogate())
            ++characters;
    }
    return characters + 1;
}

} // namespace

void Editor::InsertTemplate(const QString &templateText)
{
    QString text = templateText;
    const qint64 a = selStart();
    const qint64 p1 = takeMarker(text);
    const qint64 p2 = takeMarker(text);
    if (!m_pvir && text.endsWith(QLatin1Char(';')))
        text.chop(1);
    InsertPlainText(text);
    // The marker places count a template's CR LF as two characters, like character indexes, and a
    // lone CR or LF as one (a line break in the document): the caret then lands one character
    // nearer the start for each.
    if (p1 > 0)
        setSelStart(a + p1 - 1);
    if (p2 > 0)
        setSelEnd(a + p2 - 1);
    SendScintilla(SCI_SCROLLCARET);
}

void Editor::InsertPlainText(const QString &text)
{
    const QByteArray bytes = toDocumentBytes(text);
    InsertPlainText(bytes.constData(), bytes.size());
}

void Editor::InsertPlainText(const char *bytes, qint64 length)
{
    // Scintilla's replace-selection message reads up to the first NUL; adding text with its
    // length keeps NUL bytes and everything after them.
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_REPLACESEL, "");
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(length), bytes);
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_SCROLLCARET);
}

void Editor::releaseKeys(const QList<QKeySequence> &keys)
{
    QsciCommandSet *commands = standardCommands();
    for (const QKeySequence &key : keys) {
        if (key.isEmpty())
            continue;
        const int code = key[0].toCombined();
        if (QsciCommand *command = commands->boundTo(code)) {
            if (command->key() == code)
                command->setKey(0);
            else
                command->setAlternateKey(0);
        }
    }
}

void Editor::onTextChanged()
{
    ++m_changeSerial;
    emit documentChanged();
}

qint64 Editor::length() const
{
    return SendScintilla(SCI_GETLENGTH);
}

void Editor::setUnicodeMode(bool utf8)
{
    m_utf8 = utf8;
    SendScintilla(SCI_SETCODEPAGE, utf8 ? SC_CP_UTF8 : 0);
    if (m_characterIndexAllocated) {
        m_characterIndexAllocated = false;
        SendScintilla(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
    }
    // Scintilla does not recount its line indexes when the code page changes.
    if (SendScintilla(SCI_GETLINECHARACTERINDEX) & SC_LINECHARACTERINDEX_UTF16)
        SendScintilla(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
}

void Editor::setLineBreakStyle(LineBreakStyle style)
{
    m_lineBreakStyle = style;
    const int mode = style == LineBreakStyle::LF ? SC_EOL_LF : style == LineBreakStyle::CR ? SC_EOL_CR : SC_EOL_CRLF;
    SendScintilla(SCI_SETEOLMODE, mode);
}

QByteArray Editor::lineBreak() const
{
    return lineBreakBytes(m_lineBreakStyle);
}

QByteArray Editor::normalizeLineBreaks(const QByteArray &text) const
{
    return ::normalizeLineBreaks(text, m_lineBreakStyle);
}

void Editor::ensureCharacterIndex() const
{
    if (!m_characterIndexAllocated && m_utf8) {
        SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF32);
        m_characterIndexAllocated = true;
    }
}

qint64 Editor::charIndexFromPosition(qint64 pos) const
{
    pos = std::clamp<qint64>(pos, 0, length());
    const qint64 line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const qint64 lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    qint64 startIndex = lineStart;   // 8-bit text: one byte, one character
    if (m_utf8) {
        ensureCharacterIndex();
        startIndex = SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                   static_cast<long>(SC_LINECHARACTERINDEX_UTF32));
    }
    const qint64 inLine = m_utf8 ? SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(lineStart),
                                                 static_cast<long>(pos))
                                 : pos - lineStart;
    // The text holds one break style only: each break is lineBreak().size() characters here and
    // counts two in a character index.
    return startIndex + inLine + line * (2 - lineBreak().size());
}

qint64 Editor::positionFromCharIndex(qint64 index) const
{
    if (index <= 0)
        return 0;
    const qint64 extra = 2 - lineBreak().size();
    const qint64 lines = SendScintilla(SCI_GETLINECOUNT);
    // Find the line whose start index is the last one not above index (binary search over lines
    // for 8-bit text and for the CR/LF correction; Scintilla's own index for UTF-8).
    auto lineStartIndex = [&](qint64 line) -> qint64 {
        qint64 start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        if (m_utf8)
            start = SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                                  static_cast<long>(SC_LINECHARACTERINDEX_UTF32));
        return start + line * extra;
    };
    if (m_utf8)
        ensureCharacterIndex();
    qint64 lo = 0, hi = lines - 1;
    while (lo < hi) {
        const qint64 mid = (lo + hi + 1) / 2;
        if (lineStartIndex(mid) <= index)
            lo = mid;
        else
            hi = mid - 1;
    }
    const qint64 lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(lo));
    const qint64 lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lo));
    qint64 remaining = index - lineStartIndex(lo);
    qint64 pos = lineStart;
    if (m_utf8) {
        pos = SendScintilla(SCI_POSITIONRELATIVE, static_cast<unsigned long>(lineStart), static_cast<long>(remaining));
        if (pos == 0 && remaining > 0)   // ran past the end of the document
            pos = length();
    } else {
        pos = lineStart + remaining;
    }
    // An index inside or after the line break lands at the end of the line (or the next line).
    if (pos > lineEnd) {
        const qint64 next = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(lo + 1));
        pos = (pos - lineEnd >= 2 && lo + 1 < lines) ? next : lineEnd;
    }
    return std::min(pos, length());
}

qint64 Editor::caretPosition() const
{
    return SendScintilla(SCI_GETCURRENTPOS);
}

void Editor::caretLineColumn(int *line, int *column) const
{
    const qint64 pos = caretPosition();
    const qint64 l = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const qint64 start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(l));
    const qint64 col = m_utf8 ? SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(start),
                                              static_cast<long>(pos))
                              : pos - start;
    *line = int(l + 1);
    *column = int(col + 1);
}

namespace {

ILoader *createLoader(Editor &editor, qint64 capacity, qint64 fileSize)
{
    auto *loader = reinterpret_cast<ILoader *>(
        editor.SendScintilla(QsciScintillaBase::SCI_CREATELOADER, static_cast<unsigned long>(capacity), 0L));
    if (!loader)
        throw AppError(Editor::tr("Not enough memory to open a file of %1 bytes").arg(fileSize));
    return loader;
}

} // namespace

void Editor::loadFrom(QIODevice &device, qint64 sizeHint)
{
    // Room for the first megabyte of typing, so the first keystroke does not reallocate (and
    // copy) the whole text and style arrays.
    const qint64 capacity = std::max<qint64>(sizeHint, 0) + std::min<qint64>(sizeHint / 8, kTypingRoom) + 1;
    ILoader *loader = createLoader(*this, capacity, sizeHint);
    auto fail = [&](const QString &message) {
        loader->Release();
        throw AppError(message);
    };
    LineBreakCounter breaks;
    Utf8Validator utf8;
    bool nul = false;
    // Bytes that turn out not to be UTF-8 are read again from the start, through the code page. A device that
    // cannot go back keeps what it gave until then.
    bool latin1 = false;
    const qint64 startPos = device.pos();
    QByteArray replay;
    qsizetype replayed = 0;
    QByteArray chunk(int(std::min<qint64>(kReadChunk, std::max<qint64>(sizeHint, 1 << 16))), Qt::Uninitialized);
    QByteArray converted;
    // The page is known once the first chunk is in: the one the file declares, else the chosen one.
    const CodePage *declared = nullptr;
    bool sniffed = false;
    const CodePage *page = &CodePage::current();
    std::optional<CodePage::Decoder> decoder;
    auto readAgainAsLatin1 = [&] {
        loader->Release();
        loader = createLoader(*this, capacity + capacity / 8, sizeHint);
        latin1 = true;
        decoder.emplace(*page);
        breaks = LineBreakCounter();
        if (!device.isSequential() && !device.seek(startPos))
            fail(device.errorString());
    };
    for (;;) {
        qint64 n;
        if (latin1 && replayed < replay.size()) {
            n = std::min<qint64>(chunk.size(), replay.size() - replayed);
            std::memcpy(chunk.data(), replay.constData() + replayed, size_t(n));
            replayed += n;
            if (replayed == replay.size())
                replay = QByteArray();
        } else {
            n = device.read(chunk.data(), chunk.size());
        }
        if (n < 0)
            fail(device.errorString());
        if (n == 0 && !latin1 && !utf8.valid()) {   // a sequence left open at the end
            readAgainAsLatin1();
            continue;
        }
        if (n == 0)
            break;
        if (!sniffed) {
            sniffed = true;
            if ((declared = CodePage::declaredIn(QByteArrayView(chunk.constData(), n))))
                page = declared;
        }
        if (!latin1) {
            utf8.feed(chunk.constData(), size_t(n));
            if (device.isSequential())
                replay.append(chunk.constData(), n);
            if (utf8.failed()) {
                readAgainAsLatin1();
                continue;
            }
        }
        breaks.feed(chunk.constData(), size_t(n));
        nul = nul || std::memchr(chunk.constData(), 0, size_t(n)) != nullptr;
        const char *data = chunk.constData();
        if (latin1) {
            converted.clear();
            decoder->feed(chunk.constData(), n, converted);
            data = converted.constData();
            n = converted.size();
        }
        if (loader->AddData(data, n) != SC_STATUS_OK)
            fail(tr("Not enough memory to open a file of %1 bytes").arg(sizeHint));
    }
    if (latin1) {
        converted.clear();
        decoder->finish(converted);
        if (!converted.isEmpty() && loader->AddData(converted.constData(), converted.size()) != SC_STATUS_OK)
            fail(tr("Not enough memory to open a file of %1 bytes").arg(sizeHint));
    }
    breaks.finish();
    chunk = QByteArray();
    converted = QByteArray();

    void *doc = loader->ConvertToDocument();
    SendScintilla(SCI_SETDOCPOINTER, 0UL, doc);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, doc);
    m_unlexed.clear();
    m_characterIndexAllocated = false;

    // The new document starts with Scintilla's defaults: bring the editor's settings back to it.
    setUnicodeMode(true);
    // An ASCII file that declares an 8-bit page is in that page: what is typed into it is
    // written in it, as the page says.
    m_fileEncoding = latin1 || (declared && utf8.ascii()) ? FileEncoding::EightBit : FileEncoding::Utf8;
    m_codePage = page;
    setLineBreakStyle(breaks.style());
    bindLexerToNewDocument();
    m_binary = nul;
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    // A binary file keeps its bytes: its breaks are not brought to one style.
    if (breaks.mixed() && !m_binary)
        SendScintilla(SCI_CONVERTEOLS, static_cast<unsigned long>(SendScintilla(SCI_GETEOLMODE)));
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);
    onTextChanged();
}

bool Editor::writesEightBit() const
{
    return m_utf8 && m_fileEncoding == FileEncoding::EightBit;
}

bool Editor::fileEncodingHoldsText() const
{
    if (!writesEightBit())
        return true;
    const char *text = reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return m_codePage->holdsUtf8(text, length());
}

namespace {

// Whether every line break in the two spans (one text, split where they meet) is br, a CR or CR LF
// (writeTo looks at LF text slice by slice).
bool onlyBreaksOf(const QByteArray &br, const char *a, qint64 aSize, const char *b, qint64 bSize)
{
    auto lacks = [&](char c) {
        return !std::memchr(a, c, size_t(aSize)) && !std::memchr(b, c, size_t(bSize));
    };
    if (br == "\r")
        return lacks('\n');
    LineBreakCounter breaks;
    breaks.feed(a, size_t(aSize));
    breaks.feed(b, size_t(bSize));
    breaks.finish();
    return breaks.lf() == 0 && breaks.cr() == 0;
}

} // namespace

void Editor::writeTo(QIODevice &device) const
{
    const qint64 size = length();
    if (size == 0)
        return;
    const QByteArray br = lineBreak();
    auto put = [&](const char *data, qint64 n) {
        if (n > 0 && device.write(data, n) != n)
            throw AppError(device.errorString());
    };
    // Bytes at the start already written as they are, which the conversion below goes on from.
    qint64 written = 0;
    if (!writesEightBit()) {
        // The text as Scintilla holds it, the two sides of its gap: asking for it in one piece
        // would first move the gap to the end, copying everything after the last edit.
        const qint64 gap = SendScintilla(SCI_GETGAPPOSITION);
        const auto *before = reinterpret_cast<const char *>(
            SendScintilla(SCI_GETRANGEPOINTER, 0UL, static_cast<long>(gap)));
        const auto *after = reinterpret_cast<const char *>(
            SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(gap), static_cast<long>(size - gap)));
        auto finishAsIs = [&] {
            const char last = gap < size ? after[size - gap - 1] : before[gap - 1];
            if (!m_binary && last != '\r' && last != '\n')
                put(br.constData(), br.size());
        };
        if (m_binary || br == "\n") {
            // Slice by slice, each looked at for a CR while it is still in the cache and then
            // written; a slice with one stops the run, and the conversion takes over there.
            bool foreign = false;
            for (const auto &[data, n] : {std::pair(before, gap), std::pair(after, size - gap)}) {
                for (qint64 at = 0; at < n && !foreign; at += kWriteSlice) {
                    const qint64 slice = std::min(kWriteSlice, n - at);
                    foreign = !m_binary && std::memchr(data + at, '\r', size_t(slice));
                    if (!foreign) {
                        put(data + at, slice);
                        written += slice;
                    }
                }
            }
            if (!foreign) {
                finishAsIs();
                return;
            }
        } else if (onlyBreaksOf(br, before, gap, after, size - gap)) {
            put(before, gap);
            put(after, size - gap);
            finishAsIs();
            return;
        }
    }
    const char *text = reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    const bool eightBit = writesEightBit() && m_codePage->holdsUtf8(text, size);
    if (m_binary) {
        // Only the user's edits change a binary file: its own breaks and its end stay.
        if (!eightBit) {
            put(text, size);
            return;
        }
        QByteArray latin1(std::min(size, kWriteSlice) + 4, Qt::Uninitialized);
        for (qint64 done = 0; done < size;) {
            qint64 slice = std::min(size - done, kWriteSlice);
            while (done + slice < size && (static_cast<unsigned char>(text[done + slice]) & 0xC0) == 0x80)
                ++slice;
            if (latin1.size() < slice)
                latin1.resize(slice);
            put(latin1.constData(), m_codePage->fromUtf8(text + done, slice, latin1.data()));
            done += slice;
        }
        return;
    }
    QByteArray latin1;
    auto putText = [&](const char *data, qint64 n) {
        if (!eightBit) {
            put(data, n);
            return;
        }
        // In slices of whole characters: a run may be the whole document.
        while (n > 0) {
            qint64 slice = std::min(n, kWriteSlice);
            while (slice < n && (static_cast<unsigned char>(data[slice]) & 0xC0) == 0x80)
                ++slice;
            if (latin1.size() < slice)
                latin1.resize(slice);
            put(latin1.constData(), m_codePage->fromUtf8(data, slice, latin1.data()));
            data += slice;
            n -= slice;
        }
    };
    // Copy runs of bytes between line breaks as they are; write each break in the document's
    // style. In the usual case the whole text is one run.
    const char *p = text + written;
    const char *end = text + size;
    const char *nextCR = static_cast<const char *>(std::memchr(p, '\r', end - p));
    const char *nextLF = static_cast<const char *>(std::memchr(p, '\n', end - p));
    const char *runStart = p;
    while (nextCR || nextLF) {
        const char *brk = !nextCR ? nextLF : !nextLF ? nextCR : std::min(nextCR, nextLF);
        qint64 brkLen = 1;
        if (*brk == '\r' && brk + 1 < end && brk[1] == '\n')
            brkLen = 2;
        const bool same = brkLen == br.size() && std::memcmp(brk, br.constData(), size_t(brkLen)) == 0;
        if (!same) {
            putText(runStart, brk - runStart);
            put(br.constData(), br.size());
            runStart = brk + brkLen;
        }
        p = brk + brkLen;
        if (nextCR && nextCR < p)
            nextCR = static_cast<const char *>(std::memchr(p, '\r', end - p));
        if (nextLF && nextLF < p)
            nextLF = static_cast<const char *>(std::memchr(p, '\n', end - p));
    }
    putText(runStart, end - runStart);
    const char last = end[-1];
    if (last != '\r' && last != '\n')
        put(br.constData(), br.size());
}

void Editor::setDocumentBytes(const QByteArray &bytes)
{
    SendScintilla(SCI_SETTEXT, normalizeLineBreaks(bytes).constData());
}

void Editor::recolor(int start, int end)
{
    Q_UNUSED(end);
    start = std::max(start, 0);
    if (SendScintilla(SCI_GETENDSTYLED) > start)
        SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
    viewport()->update();
}

bool Editor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::Paint)
        ensureViewStyled();
    return QsciScintilla::eventFilter(watched, event);
}

void Editor::ensureStyled(qint64 from, qint64 to)
{
    if (!lexer())
        return;
    const qint64 length = SendScintilla(SCI_GETLENGTH);
    to = std::clamp<qint64>(to, 0, length);
    from = std::clamp<qint64>(from, 0, to);
    const qint64 endStyled = SendScintilla(SCI_GETENDSTYLED);
    bool stale = to > endStyled;
    for (const auto &range : m_unlexed)
        stale = stale || (range.first < to && range.second > from && range.first < endStyled);
    if (!stale)
        return;
    qint64 start = SendScintilla(SCI_POSITIONFROMLINE,
                                 SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::max<qint64>(0, from - kLexContext))));
    if (start > endStyled) {
        if (start - endStyled <= kLazyStylingGap) {
            start = endStyled;
        } else {
            // Lexing resumes from the styled end; the far gap before the range keeps the default
            // style, as a far jump of the view leaves it.
            SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(endStyled), 0L);
            SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(start - endStyled), 0L);
            m_unlexed.append({endStyled, start});
            m_viewStyledFor = {};
        }
    }
    SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(start), static_cast<long>(to));
    // Lexing moved the styled end to `to`: unlexed ranges after `start` are now simply unstyled.
    QVector<std::pair<qint64, qint64>> kept;
    for (const auto &range : m_unlexed) {
        if (range.second <= start)
            kept.append(range);
        else if (range.first < start)
            kept.append({range.first, start});
    }
    m_unlexed = kept;
    m_viewStyledFor = {};
}

int Editor::lexedStyleAt(qint64 position)
{
    if (!lexer() || position < 0 || position >= length())
        return -1;
    const qint64 endStyled = SendScintilla(SCI_GETENDSTYLED);
    // Ranges after the styled end are lexed like any unstyled text when reached.
    for (auto it = m_unlexed.begin(); it != m_unlexed.end();) {
        it->second = std::min(it->second, endStyled);
        if (it->first >= it->second)
            it = m_unlexed.erase(it);
        else if (it->first <= position)
            return -1;
        else
            ++it;
    }
    if (position >= endStyled) {
        if (position - endStyled >= kLazyStylingGap)
            return -1;
        // From the start of the styled end's line, as Scintilla lexes: a lexer resumes from the
        // state at a line start (the hypertext one loses PHP when started inside a line).
        const qint64 from = SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(endStyled)));
        SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(from), static_cast<long>(position + 1));
        m_viewStyledFor = {};
    }
    return int(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

Editor::ViewStyledFor Editor::viewState() const
{
    // The shown document lines, not the display lines: with wrapping, a resize can show other
    // document lines from the same first display line.
    const auto firstShown = static_cast<unsigned long>(SendScintilla(SCI_GETFIRSTVISIBLELINE));
    const auto lastShown = firstShown + static_cast<unsigned long>(SendScintilla(SCI_LINESONSCREEN)) + 1;
    return {m_changeSerial,
            SendScintilla(SCI_DOCLINEFROMVISIBLE, firstShown),
            SendScintilla(SCI_DOCLINEFROMVISIBLE, lastShown),
            SendScintilla(SCI_GETENDSTYLED),
            lexer(),
            reinterpret_cast<const void *>(SendScintilla(SCI_GETDOCPOINTER))};
}

// Scintilla styles everything from its styled end up to the view before it paints, which makes a
// jump to the end of a 100 MB page cost seconds. Here a far jump styles the skipped text with the
// default style and remembers it as unlexed; lexing resumes a little before the view, and an
// unlexed range is lexed when it comes into view.
void Editor::ensureViewStyled()
{
    if (!lexer())
        return;
    const ViewStyledFor view = viewState();
    if (view == m_viewStyledFor)
        return;
    styleView(view);
    m_viewStyledFor = viewState();
}

void Editor::styleView(const ViewStyledFor &view)
{
    const qint64 endStyled = view.endStyled;
    for (auto it = m_unlexed.begin(); it != m_unlexed.end();) {
        it->second = std::min(it->second, endStyled);
        if (it->first >= it->second)
            it = m_unlexed.erase(it);
        else
            ++it;
    }
    const qint64 firstLine = view.firstLine;
    const qint64 lastLine = view.lastLine;
    const qint64 viewStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
    const qint64 viewEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lastLine));
    auto lineStartBefore = [this](qint64 pos) {
        return SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
    };
    const qint64 resume = lineStartBefore(std::max<qint64>(0, viewStart - kLexContext));
    // A lexer that styles some of the text itself gets the shown lines when they are lexed.
    auto *restyler = dynamic_cast<ViewRestyler *>(lexer());
    const auto restyleView = [&] {
        if (!restyler)
            return;
        const qint64 lines = SendScintilla(SCI_GETLINECOUNT);
        const qint64 afterView = lastLine + 1 < lines
            ? SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine + 1))
            : length();
        restyler->restyleView(*this, m_changeSerial, viewStart, afterView);
    };
    if (resume - endStyled > kLazyStylingGap) {
        SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(endStyled), 0L);
        SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(resume - endStyled), 0L);
        m_unlexed.append({endStyled, resume});
        restyleView();
        return;
    }
    for (int i = 0; i < m_unlexed.size(); ++i) {
        const auto range = m_unlexed[i];
        if (range.second <= viewStart - kLexContext || range.first >= viewEnd)
            continue;
        const qint64 from = std::max(range.first, resume);
        // From a line start, as Scintilla lexes: the lexer reads the style before its start.
        SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(lineStartBefore(from)),
                      static_cast<long>(viewEnd));
        // Lexing moved Scintilla's styled end back to viewEnd; what lies before `from` stays unlexed.
        m_unlexed.resize(i);
        if (range.first < from)
            m_unlexed.append({range.first, from});
        break;
    }
    restyleView();
}

namespace {

// The local files a drag carries; empty for text or anything else.
QStringList droppedFiles(const QMimeData *data)
{
    QStringList files;
    if (data && data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile())
                files << url.toLocalFile();
        }
    }
    return files;
}

} // namespace

void Editor::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QsciScintilla::dragEnterEvent(event);
}

void Editor::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QsciScintilla::dragMoveEvent(event);
}

void Editor::dropEvent(QDropEvent *event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty()) {
        QsciScintilla::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(files);
}

// QsciScintilla::setLexer turns folding on, for a fold margin this editor does not have. Lexing
// would then allocate a fold level for every line of the document (8 MB for 2 million lines) and
// report each level it sets as a change of the document, making the first paint or a scroll look
// like an edit to everything that follows the text.
void Editor::setLexer(QsciLexer *lexer)
{
    QsciScintilla::setLexer(lexer);
    if (lexer)
        foldNothing();
    if (m_gutterColor.isValid())
        setMarginsBackgroundColor(m_gutterColor);
}

void Editor::setGutterColor(const QColor &color)
{
    m_gutterColor = color;
    setMarginsBackgroundColor(color);
}

void Editor::foldNothing()
{
    SendScintilla(SCI_SETPROPERTY, "fold", "0");
}

// Scintilla keeps the lexer, its keywords and its properties with the document and the styles with
// the view, so a new document needs only the document's share of what QsciScintilla::setLexer
// sends. setLexer itself starts by resetting the style of every byte: a pass over the whole text
// (85 ms for 100 MB) that a document fresh from the loader, which has no styles yet, does not need.
void Editor::bindLexerToNewDocument()
{
    QsciLexer *current = lexer();
    if (!current)
        return;
    if (current->lexer())
        SendScintilla(SCI_SETLEXERLANGUAGE, 0UL, current->lexer());
    else
        SendScintilla(SCI_SETLEXER, static_cast<unsigned long>(current->lexerId()));
    SendScintilla(SCI_SETPROPERTY, "fold.html", "1");
    foldNothing();
    constexpr int kKeywordSets = 9;   // Scintilla's sets 0 to KEYWORDSET_MAX, named from 1 by lexers
    for (int set = 0; set < kKeywordSets; ++set) {
        const char *words = current->keywords(set + 1);
        SendScintilla(SCI_SETKEYWORDS, static_cast<unsigned long>(set), words ? words : "");
    }
    // The lexer tells its properties through the signal setLexer connected to this editor.
    current->refreshProperties();
}
