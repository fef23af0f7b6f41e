// veltrano-tidy: runs HTML Tidy on one text for the editor in a process of its own. libtidy
// recurses once per nesting level of the page and some of its passes are quadratic: a page of
// 100,000 nested elements overflows the stack or runs for minutes. Here that ends this process,
// not the editor with the user's unsaved work.
//
// The process starts before it is needed and waits for one request on standard input (all
// numbers little endian):
//   "VTDY" u32 flags (bit 0: congruent), then the options (see readOptions), u64 size, the text.
// It answers on standard output with records, then ends:
//   'M' u32 level u32 line u32 col u32 size message   one per library message, in order
//   'P' u64 size output                               the serialised result, once
//   'O' the options as they stand after the run       (the last parse may have changed some)
//   'R' u8 converged                                  last
// The result goes out as soon as it is final, ahead of the parse of it that ends a run (and of
// that parse's messages), so that the editor shows it meanwhile. An answer without its 'R'
// record means the run did not complete.

#include "base/AddressSanitizer.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <unistd.h>

#ifdef VELTRANO_ASAN
// A sanitizer's finding in this process (a stack overflow on a deeply nested page among them) ends
// it by a signal, as the fault would without the sanitizer: the editor tells the user that Tidy
// crashed rather than that it ended with a status of its own. ASAN_OPTIONS and UBSAN_OPTIONS
// still override these.
extern "C" const char *__asan_default_options() { return "abort_on_error=1"; }
extern "C" const char *__ubsan_default_options() { return "abort_on_error=1"; }
#endif

namespace {

std::string s_out;

void writeAll(const char *data, size_t length)
{
    while (length > 0) {
        const ssize_t n = write(STDOUT_FILENO, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(74);   // the editor went away
        data += n;
        length -= size_t(n);
    }
}

void flushOut()
{
    writeAll(s_out.data(), s_out.size());
    s_out.clear();
}

void put32(uint32_t v)
{
    char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    s_out.append(b, 4);
}

void put64(uint64_t v)
{
    put32(uint32_t(v));
    put32(uint32_t(v >> 32));
}

bool readAll(void *data, size_t length)
{
    auto *p = static_cast<char *>(data);
    while (length > 0) {
        const ssize_t n = read(STDIN_FILENO, p, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        length -= size_t(n);
    }
    return true;
}

bool get32(uint32_t &v)
{
    unsigned char b[4];
    if (!readAll(b, 4))
        return false;
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool get64(uint64_t &v)
{
    uint32_t lo, hi;
    if (!get32(lo) || !get32(hi))
        return false;
    v = uint64_t(hi) << 32 | lo;
    return true;
}

[[noreturn]] void fail(const char *reason, int code)
{
    std::fprintf(stderr, "veltrano-tidy: %s\n", reason);
    _exit(code);
}

// Options travel as u32 count, then per option u32 id, u8 kind (0 integer, 1 Boolean, 2 text)
// and u64 value (integer, Boolean) or u32 size and bytes (text; size 0xFFFFFFFF for none).
void readOptions(TidyDoc doc)
{
    uint32_t count;
    if (!get32(count))
        fail("the request from the editor is incomplete", 73);
    std::string text;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id;
        unsigned char kind;
        if (!get32(id) || !readAll(&kind, 1))
            fail("the request from the editor is incomplete", 73);
        if (kind == 2) {
            uint32_t size;
            if (!get32(size))
                fail("the request from the editor is incomplete", 73);
            if (size == 0xFFFFFFFFu)
                continue;
            text.resize(size);
            if (size > 0 && !readAll(text.data(), size))
                fail("the request from the editor is incomplete", 73);
            tidyOptSetValue(doc, TidyOptionId(id), text.c_str());
            if (id == TidyErrFile && !text.empty())
                tidySetErrorFile(doc, text.c_str());
            continue;
        }
        uint64_t value;
        if (!get64(value))
            fail("the request from the editor is incomplete", 73);
        if (kind == 1)
            tidyOptSetBool(doc, TidyOptionId(id), value ? yes : no);
        else
            tidyOptSetInt(doc, TidyOptionId(id), ulong(value));
    }
}

void writeOptions(TidyDoc doc)
{
    s_out += 'O';
    const size_t countAt = s_out.size();
    put32(0);
    uint32_t count = 0;
    for (TidyIterator it = tidyGetOptionList(doc); it;) {
        TidyOption option = tidyGetNextOption(doc, &it);
        if (!option || tidyOptIsReadOnly(option))
            continue;
        const TidyOptionId id = tidyOptGetId(option);
        const TidyOptionType type = tidyOptGetType(option);
        if (type == TidyString)
            continue;   // the parse changes only integer and Boolean options
        put32(uint32_t(id));
        s_out += char(type == TidyBoolean ? 1 : 0);
        put64(type == TidyBoolean ? uint64_t(tidyOptGetBool(doc, id) ? 1 : 0) : uint64_t(tidyOptGetInt(doc, id)));
        ++count;
    }
    const char b[4] = {char(count), char(count >> 8), char(count >> 16), char(count >> 24)};
    s_out.replace(countAt, 4, b, 4);
}

Bool TIDY_CALL reportFilter(TidyDoc, TidyReportLevel level, uint line, uint col, ctmbstr message)
{
    const size_t size = message ? std::strlen(message) : 0;
    s_out += 'M';
    put32(uint32_t(level));
    put32(line);
    put32(col);
    put32(uint32_t(size));
    s_out.append(message ? message : "", size);
    if (s_out.size() > (1u << 20))
        flushOut();
    // The editor decides whether the message is also written out.
    return no;
}

// A buffer the library fills: left uninitialised (it writes every byte that counts), with room
// for the NUL the library needs to parse it again.
struct Bytes
{
    std::unique_ptr<char[]> data;
    size_t size = 0;

    static Bytes make(size_t capacity) { return {std::unique_ptr<char[]>(new char[capacity + 1]), 0}; }
    const char *c_str() const { return data ? data.get() : ""; }
    bool operator==(const Bytes &o) const { return size == o.size && std::memcmp(c_str(), o.c_str(), size) == 0; }
};

void writeOutput(const Bytes &output)
{
    s_out += 'P';
    put64(output.size);
    flushOut();
    writeAll(output.c_str(), output.size);
}

// As the binding serialises (see TTidy::serialise): one big buffer, a second call only when the
// library asks for more.
Bytes serialise(TidyDoc doc, size_t sizeHint)
{
    size_t capacity = sizeHint * 4 + 65536;
    Bytes buffer = Bytes::make(capacity);
    uint size = uint(capacity);
    int status = tidySaveString(doc, buffer.data.get(), &size);
    if (status == -ENOMEM) {
        capacity = size;
        buffer = Bytes::make(capacity);
        status = tidySaveString(doc, buffer.data.get(), &size);
    }
    if (status < 0 || size > capacity)
        return {};
    buffer.size = size;
    buffer.data[size] = '\0';
    return buffer;
}

Bool TIDY_CALL silent(TidyDoc, TidyReportLevel, uint, uint, ctmbstr)
{
    return no;
}

// While the process waits for its page: maps in the library's code and a heap of working memory
// by running a small page through every step, so that the run does not pay for the first touch
// of each (a fresh process takes a page fault per 4 KB it uses).
void warmUp()
{
    constexpr size_t kHeap = size_t(16) << 20;
    // Big blocks come from the heap, and freed memory stays there for the run.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    if (void *heap = std::malloc(kHeap)) {
        std::memset(heap, 0, kHeap);
        std::free(heap);
    }
    TidyDoc doc = tidyCreate();
    tidySetReportFilter(doc, silent);
    tidyOptSetBool(doc, TidyForceOutput, yes);
    tidyParseString(doc, "<!DOCTYPE html><html><head><title>t</title><style>p {}</style><script>var a;</script>"
                         "</head><body><!-- c --><table><tr><td><p class=\"a\">x &amp; y<br><ul><li>z</ul><form>"
                         "<input name=i></form><font>f</font></table><?php echo 1; ?></body></html>");
    tidyCleanAndRepair(doc);
    tidyRunDiagnostics(doc);
    char out[8192];
    uint size = sizeof out;
    tidySaveString(doc, out, &size);
    tidyRelease(doc);
}

} // namespace

int main()
{
    // (The editor bounds this process's memory when it starts it.)
    // A page of up to a megabyte and its result each cross the pipe in one go, without a round
    // trip between the processes per 64 KB; where the system allows less, they go in more.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO})
        fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    warmUp();

    char magic[4];
    if (!readAll(magic, 4)) {
        // The editor closed the pipe without a request: it has no more use for this process.
        _exit(0);
    }
    if (std::memcmp(magic, "VTDY", 4) != 0)
        fail("the request from the editor is not understood", 73);
    uint32_t flags;
    if (!get32(flags))
        fail("the request from the editor is incomplete", 73);

    TidyDoc doc = tidyCreate();
    readOptions(doc);
    uint64_t sourceSize;
    if (!get64(sourceSize))
        fail("the request from the editor is incomplete", 73);
    Bytes source = Bytes::make(size_t(sourceSize));
    if (sourceSize > 0 && !readAll(source.data.get(), size_t(sourceSize)))
        fail("the request from the editor is incomplete", 73);
    source.size = size_t(sourceSize);
    source.data[source.size] = '\0';
    const bool reports = flags & 2;
    if (reports)
        tidySetReportFilter(doc, reportFilter);

    // The binding's RunPasses, over a NUL-terminated copy as the library reads it.
    tidyParseString(doc, source.c_str());
    Bytes previous, output;
    bool converged = false;
    bool sent = false;
    const int passes = (flags & 1) ? 10 : 1;
    for (int pass = 0; pass < passes && !converged; ++pass) {
        tidyCleanAndRepair(doc);
        tidyRunDiagnostics(doc);
        output = serialise(doc, pass == 0 ? source.size : previous.size);
        if (pass > 0)
            converged = output == previous;
        if (!converged) {
            if (pass + 1 == passes) {
                writeOutput(output);   // final: no pass follows the parse below
                sent = true;
            }
            // The next pass serialises anew: this output is the one to compare with.
            previous = std::move(output);
            tidyParseString(doc, previous.c_str());
        }
    }
    writeOptions(doc);
    if (!sent)
        writeOutput(output);   // converged: this pass kept it
    s_out += 'R';
    s_out += char(converged ? 1 : 0);
    flushOut();
    // The document is not released: the process ends here and the system frees it all at once.
    _exit(0);
}
