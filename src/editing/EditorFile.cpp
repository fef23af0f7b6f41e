#include "editing/Editor.h"

#include "base/AppError.h"
#include "base/LineBreaks.h"
#include "document/CodePage.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <optional>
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
