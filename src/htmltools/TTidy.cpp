#include "htmltools/TTidy.h"

#include "htmltools/TidyProcess.h"

#include <QFile>

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <cerrno>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <algorithm>

namespace {

// Options this library release offers under other identifiers or with another value type. A
// Boolean property over a tri-state option writes "no"/"yes"; reading counts "auto" as set.
enum class Kind { Bool, YesNoInt, AutoStateInt, None };

struct BoolBinding
{
    TidyOptionId id;
    Kind kind;
};

BoolBinding boolBinding(TidyOptionId id)
{
    switch (id) {
    case TidyUpperCaseAttrs:   // no / yes / preserve: only "yes" is upper case
        return {id, Kind::YesNoInt};
    case TidyBodyOnly:
    case TidyFixComments:
        return {id, Kind::AutoStateInt};
    default:
        return {id, Kind::Bool};
    }
}

bool readBool(TidyDoc doc, BoolBinding b)
{
    switch (b.kind) {
    case Kind::Bool:
        return tidyOptGetBool(doc, b.id);
    case Kind::YesNoInt:
        return tidyOptGetInt(doc, b.id) == TidyYesState;
    case Kind::AutoStateInt:
        return tidyOptGetInt(doc, b.id) != TidyNoState;
    case Kind::None:
        break;
    }
    return false;
}

void writeBool(TidyDoc doc, BoolBinding b, bool value)
{
    switch (b.kind) {
    case Kind::Bool:
        tidyOptSetBool(doc, b.id, value ? yes : no);
        break;
    case Kind::YesNoInt:
    case Kind::AutoStateInt:
        tidyOptSetInt(doc, b.id, value ? TidyYesState : TidyNoState);
        break;
    case Kind::None:
        break;
    }
}

// The encodings by meaning: this release adds Latin0 and IBM858 and so numbers them differently.
constexpr TidyEncodingOptions kEncodings[] = {
    TidyEncRaw, TidyEncAscii, TidyEncLatin1, TidyEncUtf8, TidyEncIso2022, TidyEncMac, TidyEncWin1252,
    TidyEncUtf16le, TidyEncUtf16be, TidyEncUtf16, TidyEncBig5, TidyEncShiftjis,
};

TTidy::TidyEncodingID encodingFromLibrary(ulong value)
{
    for (int i = 0; i < int(std::size(kEncodings)); ++i)
        if (ulong(kEncodings[i]) == value)
            return TTidy::TidyEncodingID(i);
    if (value == TidyEncLatin0)   // Latin-9 is Latin-1 with a few letters replaced
        return TTidy::TidyLatin1;
    return TTidy::TidyRaw;   // IBM858 has no counterpart
}

void writeEncoding(TidyDoc doc, TidyOptionId id, TTidy::TidyEncodingID value)
{
    if (int(value) >= 0 && int(value) < int(std::size(kEncodings)))
        tidyOptSetInt(doc, id, kEncodings[value]);
}

Bool TIDY_CALL reportFilter(TidyDoc doc, TidyReportLevel level, uint line, uint col, ctmbstr message)
{
    auto *component = static_cast<TTidy *>(tidyGetAppData(doc));
    if (!component)
        return yes;
    return component->report(int(level), line, col, message) ? yes : no;
}

// The library hands the message as it would write it, position and level word in front; the
// report shows both separately, so they are taken off again (in the library's own language).
QString bareMessage(int level, uint line, uint col, const char *message)
{
    QByteArray text(message ? message : "");
    if (line > 0 || col > 0) {
        char position[128];
        std::snprintf(position, sizeof position, tidyLocalizedString(LINE_COLUMN_STRING), line, col);
        if (text.startsWith(position))
            text.remove(0, qsizetype(std::strlen(position)));
    }
    if (level >= TidyInfo && level <= TidyFatal) {
        const char *prefix = tidyLocalizedString(uint(level));
        if (prefix && *prefix && text.startsWith(prefix))
            text.remove(0, qsizetype(std::strlen(prefix)));
    }
    return QString::fromUtf8(text);
}

// A result that is only a line break counts as none.
QByteArray finalResult(QByteArray result)
{
    if (!result.isEmpty() && result.size() < 3 && (result[0] == '\n' || result[0] == '\r'))
        result.clear();
    return result;
}

} // namespace

TTidy::TTidy(QObject *owner)
    : QObject(owner), m_doc(tidyCreate())
{
    tidySetAppData(m_doc, this);
}

TTidy::~TTidy()
{
    freeSource();
    tidyRelease(m_doc);
}

void TTidy::freeSource()
{
    m_source = QByteArray();
}

void TTidy::SetSource(const QString &text)
{
    SetSource(text.toUtf8());
}

void TTidy::SetSource(const QByteArray &bytes)
{
    freeSource();
    if (bytes.isEmpty())
        return;
    // The library stops at the first NUL, as it did on the copy the design makes; a shared
    // QByteArray is as much this component's own and costs no copy of a large page.
    const qsizetype nul = bytes.indexOf('\0');
    m_source = nul < 0 ? bytes : bytes.left(nul);
    if (m_source.isEmpty())
        m_source = QByteArray("", 0);
}

void TTidy::setOnReport(tTidyReportEvent handler)
{
    m_onReport = std::move(handler);
    tidySetReportFilter(m_doc, m_onReport ? reportFilter : nullptr);
}

bool TTidy::report(int libraryLevel, quint32 line, quint32 col, const char *message)
{
    if (!m_onReport)
        return true;
    // Summary and dialogue messages come after the report levels; they are information.
    const int ordinal = libraryLevel - int(::TidyInfo);
    const auto level = ordinal >= 0 && ordinal <= int(TTidy::TidyFatal) ? TTidy::TidyReportLevel(ordinal) : TTidy::TidyInfo;
    bool bWriteOut = true;
    m_onReport(this, level, line, col, bareMessage(libraryLevel, line, col, message), bWriteOut);
    return bWriteOut;
}

QByteArray TTidy::serialise(qsizetype sizeHint)
{
    // The library answers -ENOMEM with the size it needs when the buffer is too small, and the
    // second call gets exactly that. But every call serialises the whole document and then puts
    // back the options as they were before the parse, dropping what the parse decided (an XHTML
    // input switches XHTML output on): a second call can give other bytes than the first. So the
    // first buffer is made big enough for any likely output and the second call stays the rare
    // exception.
    QByteArray buffer(std::max<qsizetype>(sizeHint * 4 + 65536, 1), Qt::Uninitialized);
    uint size = uint(buffer.size());
    int status = tidySaveString(m_doc, buffer.data(), &size);
    if (status == -ENOMEM) {
        buffer.resize(qsizetype(size));
        status = tidySaveString(m_doc, buffer.data(), &size);
    }
    if (status < 0)
        return {};
    buffer.resize(qsizetype(size));
    return buffer;
}

QByteArray TTidy::RunPasses(qsizetype sourceSize)
{
    QByteArray previous;
    QByteArray output;
    bool converged = false;
    const int passes = m_congruent ? 10 : 1;
    for (int pass = 0; pass < passes && !converged; ++pass) {
        tidyCleanAndRepair(m_doc);
        tidyRunDiagnostics(m_doc);
        output = serialise(pass == 0 ? sourceSize : previous.size());
        if (pass > 0)
            converged = output == previous;
        if (!converged) {
            previous = output;
            tidyParseString(m_doc, previous.constData());
        }
    }
    m_congruent = converged;
    return output;
}

QString TTidy::Execute()
{
    return QString::fromUtf8(executeBytes());
}

QByteArray TTidy::executeBytes()
{
    m_lastOutput.clear();
    if (m_congruent)
        setIndentContent(TidyFalse);
    if (m_source.isNull())
        return {};
    const QByteArray source = m_source;
    freeSource();
    QByteArray result = m_process ? runInProcess(source) : QByteArray();
    if (!m_process) {
        tidyParseString(m_doc, source.constData());
        result = RunPasses(source.size());
    }
    result = finalResult(std::move(result));
    m_lastOutput = result;
    return result;
}

namespace {

void put32(QByteArray &out, quint32 v)
{
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.append(b, 4);
}

void put64(QByteArray &out, quint64 v)
{
    put32(out, quint32(v));
    put32(out, quint32(v >> 32));
}

} // namespace

QByteArray TTidy::runInProcess(const QByteArray &source)
{
    // Every option as this document holds it, so that the helper's fresh document runs exactly
    // as this one would.
    QByteArray request("VTDY", 4);
    put32(request, (m_congruent ? 1u : 0u) | (m_onReport ? 2u : 0u));
    const qsizetype countAt = request.size();
    put32(request, 0);
    quint32 count = 0;
    for (TidyIterator it = tidyGetOptionList(m_doc); it;) {
        TidyOption option = tidyGetNextOption(m_doc, &it);
        if (!option || tidyOptIsReadOnly(option))
            continue;
        const TidyOptionId id = tidyOptGetId(option);
        put32(request, quint32(id));
        switch (tidyOptGetType(option)) {
        case TidyString: {
            request += char(2);
            const char *value = tidyOptGetValue(m_doc, id);
            if (!value) {
                put32(request, 0xFFFFFFFFu);
            } else {
                put32(request, quint32(std::strlen(value)));
                request += value;
            }
            break;
        }
        case TidyBoolean:
            request += char(1);
            put64(request, tidyOptGetBool(m_doc, id) ? 1 : 0);
            break;
        default:
            request += char(0);
            put64(request, quint64(tidyOptGetInt(m_doc, id)));
            break;
        }
        ++count;
    }
    const char b[4] = {char(count), char(count >> 8), char(count >> 16), char(count >> 24)};
    request.replace(countAt, 4, b, 4);

    std::function<void(const QByteArray &)> early;
    if (m_onOutput)
        early = [this](const QByteArray &output) { m_onOutput(finalResult(output)); };
    const TidyProcess::Reply reply = m_process->run(request, source, early);
    for (const TidyProcess::Message &m : reply.messages) {
        if (!m_onReport || report(m.level, m.line, m.col, m.text.constData()))
            writeOut(m.text);
    }
    // The last parse may have changed options (an XHTML page switches XHTML output on): this
    // document keeps them, as after a run here.
    for (const TidyProcess::Option &o : reply.options) {
        if (o.kind == 1)
            tidyOptSetBool(m_doc, TidyOptionId(o.id), o.value ? yes : no);
        else
            tidyOptSetInt(m_doc, TidyOptionId(o.id), ulong(o.value));
    }
    m_congruent = reply.converged;
    return reply.output;
}

void TTidy::writeOut(const QByteArray &message) const
{
    // Where the library would have written it: its error file, else standard error.
    const QString errorFile = ErrorFile();
    if (!errorFile.isEmpty()) {
        QFile file(errorFile);
        if (file.open(QIODevice::Append))
            file.write(message + '\n');
        return;
    }
    std::fprintf(stderr, "%s\n", message.constData());
}

QString TTidy::ExecuteHtml()
{
    tidyOptSetBool(m_doc, TidyHtmlOut, yes);
    return Execute();
}

QString TTidy::ExecuteXhtml()
{
    tidyOptSetBool(m_doc, TidyXhtmlOut, yes);
    return Execute();
}

QString TTidy::ExecuteXml()
{
    tidyOptSetBool(m_doc, TidyXmlOut, yes);
    return Execute();
}

QByteArray TTidy::executeBytes(OutputMode mode)
{
    tidyOptSetBool(m_doc, mode == HtmlOut ? TidyHtmlOut : mode == XhtmlOut ? TidyXhtmlOut : TidyXmlOut, yes);
    return executeBytes();
}

// Boolean properties bound to "Tidy" + name. HideEndTags is now called OmitOptionalTags; this
// release no longer drops font tags, so DropFontTags has no option behind it.
static constexpr TidyOptionId TidyHideEndTags = TidyOmitOptionalTags;

#define VELTRANO_DEFINE_BOOL(name)                                                                 \
    bool TTidy::name() const { return readBool(m_doc, boolBinding(Tidy##name)); }                  \
    void TTidy::set##name(bool value) { writeBool(m_doc, boolBinding(Tidy##name), value); }
#define VELTRANO_TIDY_BOUND_BOOL_OPTIONS(X)                                                        \
    X(Quiet) X(ShowWarnings) X(ForceOutput) X(ReplaceColor) X(HideEndTags) X(XmlTags) X(XmlDecl)   \
    X(UpperCaseTags) X(UpperCaseAttrs) X(MakeBare) X(MakeClean) X(LogicalEmphasis)                 \
    X(DropPropAttrs) X(DropEmptyParas) X(FixComments) X(BreakBeforeBR)                             \
    X(NumEntities) X(QuoteMarks) X(QuoteNbsp) X(QuoteAmpersand) X(WrapAttVals) X(WrapScriptlets)   \
    X(WrapSection) X(WrapAsp) X(WrapJste) X(WrapPhp) X(IndentAttributes) X(XmlPIs) X(XmlSpace)     \
    X(EncloseBodyText) X(EncloseBlockText) X(Word2000) X(Mark) X(LiteralAttribs) X(BodyOnly)       \
    X(FixBackslash) X(FixUri) X(LowerLiterals) X(HideComments) X(IndentCdata) X(AsciiChars)        \
    X(JoinClasses) X(JoinStyles) X(EscapeCdata)
VELTRANO_TIDY_BOUND_BOOL_OPTIONS(VELTRANO_DEFINE_BOOL)
#undef VELTRANO_DEFINE_BOOL

bool TTidy::DropFontTags() const
{
    return false;
}

void TTidy::setDropFontTags(bool)
{
}

#define VELTRANO_DEFINE_UINT(name)                                                                 \
    quint32 TTidy::name() const { return quint32(tidyOptGetInt(m_doc, Tidy##name)); }              \
    void TTidy::set##name(quint32 value) { tidyOptSetInt(m_doc, Tidy##name, value); }
VELTRANO_TIDY_UINT_OPTIONS(VELTRANO_DEFINE_UINT)
#undef VELTRANO_DEFINE_UINT

QString TTidy::AltText() const
{
    return QString::fromUtf8(tidyOptGetValue(m_doc, TidyAltText));
}

void TTidy::setAltText(const QString &value)
{
    tidyOptSetValue(m_doc, TidyAltText, value.toUtf8().constData());
}

QString TTidy::ErrorFile() const
{
    return QString::fromUtf8(tidyOptGetValue(m_doc, TidyErrFile));
}

void TTidy::setErrorFile(const QString &value)
{
    const QByteArray name = value.toUtf8();
    if (tidyOptSetValue(m_doc, TidyErrFile, name.constData()) && !name.isEmpty())
        tidySetErrorFile(m_doc, name.constData());
}

TTidy::TidyEncodingID TTidy::CharEncoding() const
{
    return encodingFromLibrary(tidyOptGetInt(m_doc, TidyCharEncoding));
}

void TTidy::setCharEncoding(TidyEncodingID value)
{
    writeEncoding(m_doc, TidyCharEncoding, value);
}

TTidy::TidyEncodingID TTidy::InCharEncoding() const
{
    return encodingFromLibrary(tidyOptGetInt(m_doc, TidyInCharEncoding));
}

void TTidy::setInCharEncoding(TidyEncodingID value)
{
    writeEncoding(m_doc, TidyInCharEncoding, value);
}

TTidy::TidyEncodingID TTidy::OutCharEncoding() const
{
    return encodingFromLibrary(tidyOptGetInt(m_doc, TidyOutCharEncoding));
}

void TTidy::setOutCharEncoding(TidyEncodingID value)
{
    writeEncoding(m_doc, TidyOutCharEncoding, value);
}

TTidy::TidyDupAttrModes TTidy::DuplicateAttrs() const
{
    return TidyDupAttrModes(tidyOptGetInt(m_doc, TidyDuplicateAttrs));
}

void TTidy::setDuplicateAttrs(TidyDupAttrModes value)
{
    tidyOptSetInt(m_doc, TidyDuplicateAttrs, ulong(value));
}

TTidy::TidyTriState TTidy::IndentContent() const
{
    return TidyTriState(tidyOptGetInt(m_doc, TidyIndentContent));
}

void TTidy::setIndentContent(TidyTriState value)
{
    tidyOptSetInt(m_doc, TidyIndentContent, ulong(value));
}
