#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

struct _TidyDoc;
class TidyProcess;

// The option properties, each a view of one libtidy option (no copy is kept here). Boolean,
// unsigned and text options; the enumerations are declared by hand below.
#define VELTRANO_TIDY_BOOL_OPTIONS(X)                                                              \
    X(Quiet) X(ShowWarnings) X(ForceOutput) X(ReplaceColor) X(HideEndTags) X(XmlTags) X(XmlDecl)   \
    X(UpperCaseTags) X(UpperCaseAttrs) X(MakeBare) X(MakeClean) X(LogicalEmphasis)                 \
    X(DropPropAttrs) X(DropFontTags) X(DropEmptyParas) X(FixComments) X(BreakBeforeBR)             \
    X(NumEntities) X(QuoteMarks) X(QuoteNbsp) X(QuoteAmpersand) X(WrapAttVals) X(WrapScriptlets)   \
    X(WrapSection) X(WrapAsp) X(WrapJste) X(WrapPhp) X(IndentAttributes) X(XmlPIs) X(XmlSpace)     \
    X(EncloseBodyText) X(EncloseBlockText) X(Word2000) X(Mark) X(LiteralAttribs) X(BodyOnly)       \
    X(FixBackslash) X(FixUri) X(LowerLiterals) X(HideComments) X(IndentCdata) X(AsciiChars)        \
    X(JoinClasses) X(JoinStyles) X(EscapeCdata)

#define VELTRANO_TIDY_UINT_OPTIONS(X)                                                              \
    X(ShowErrors) X(AccessibilityCheckLevel) X(IndentSpaces) X(WrapLen) X(TabSize)

#define VELTRANO_TIDY_TEXT_OPTIONS(X) X(AltText) X(ErrorFile)

// One document of the HTML Tidy library: takes a text, runs the library's parse, clean-and-repair,
// diagnostics and serialisation on it and hands every diagnostic message to OnReport. The one
// library document serves every run, so option values (the output mode included) persist.
class TTidy : public QObject
{
    Q_OBJECT

public:
    enum TidyReportLevel { TidyInfo, TidyWarning, TidyConfig, TidyAccess, TidyError, TidyBadDocument, TidyFatal };
    enum TidyTriState { TidyFalse, TidyTrue, TidyAuto };
    enum TidyEncodingID {
        TidyRaw, TidyASCII, TidyLatin1, TidyUTF8, TidyISO2022, TidyMacRoman, TidyWin1252, TidyUTF16le,
        TidyUTF16be, TidyUTF16, TidyBig5, TidyShiftJIS
    };
    enum TidyDupAttrModes { TidyKeepFirst, TidyKeepLast };

    // Arguments: sender, level, line, column, message, and whether the library may also write
    // the message to its own error output (true on entry).
    using tTidyReportEvent = std::function<void(TTidy *sender, TidyReportLevel level, quint32 line, quint32 col,
                                                const QString &msg, bool &bWriteOut)>;

    explicit TTidy(QObject *owner = nullptr);
    ~TTidy() override;

    // The text to run next; an empty text leaves no source. Text is handed over as UTF-8.
    void SetSource(const QString &text);
    void SetSource(const QByteArray &bytes);
    bool hasSource() const { return !m_source.isNull(); }

    QString Execute();
    QString ExecuteHtml();
    QString ExecuteXhtml();
    QString ExecuteXml();
    // As ExecuteHtml, ExecuteXhtml or ExecuteXml, the result left as the library wrote it: a
    // large page costs no conversion to text and back on its way into an editor.
    enum OutputMode { HtmlOut, XhtmlOut, XmlOut };
    QByteArray executeBytes(OutputMode mode);
    // The serialised bytes of the last run, as the library wrote them.
    QByteArray lastOutput() const { return m_lastOutput; }

    bool Congruent() const { return m_congruent; }
    void setCongruent(bool on) { m_congruent = on; }

    const tTidyReportEvent &OnReport() const { return m_onReport; }
    void setOnReport(tTidyReportEvent handler);

    // Called with the result as soon as it is known, while a run in the helper process still
    // parses it (as every run ends with); the messages and option changes of that parse follow,
    // and the run can still fail. Execute then gives the same bytes.
    void setOnOutput(std::function<void(const QByteArray &)> handler) { m_onOutput = std::move(handler); }

    const _TidyDoc *Doc() const { return m_doc; }

    // With a helper process, runs happen there (options, source and messages cross the pipe):
    // a page that crashes libtidy or keeps it busy ends that process instead of the program, and
    // Execute throws AppError (SilentAbort when the user cancelled) with this component unchanged.
    // Without one, the library runs here.
    void setProcess(TidyProcess *process) { m_process = process; }
    TidyProcess *process() const { return m_process; }

#define VELTRANO_DECLARE_BOOL(name) bool name() const; void set##name(bool value);
#define VELTRANO_DECLARE_UINT(name) quint32 name() const; void set##name(quint32 value);
#define VELTRANO_DECLARE_TEXT(name) QString name() const; void set##name(const QString &value);
    VELTRANO_TIDY_BOOL_OPTIONS(VELTRANO_DECLARE_BOOL)
    VELTRANO_TIDY_UINT_OPTIONS(VELTRANO_DECLARE_UINT)
    VELTRANO_TIDY_TEXT_OPTIONS(VELTRANO_DECLARE_TEXT)
#undef VELTRANO_DECLARE_BOOL
#undef VELTRANO_DECLARE_UINT
#undef VELTRANO_DECLARE_TEXT

    TidyEncodingID CharEncoding() const;
    void setCharEncoding(TidyEncodingID value);
    TidyEncodingID InCharEncoding() const;
    void setInCharEncoding(TidyEncodingID value);
    TidyEncodingID OutCharEncoding() const;
    void setOutCharEncoding(TidyEncodingID value);
    TidyDupAttrModes DuplicateAttrs() const;
    void setDuplicateAttrs(TidyDupAttrModes value);
    TidyTriState IndentContent() const;
    void setIndentContent(TidyTriState value);

    // The report filter's work, reachable from the library's callback.
    bool report(int libraryLevel, quint32 line, quint32 col, const char *message);

private:
    QByteArray serialise(qsizetype sizeHint);
    QByteArray RunPasses(qsizetype sourceSize);
    QByteArray runInProcess(const QByteArray &source);
    QByteArray executeBytes();
    void writeOut(const QByteArray &message) const;
    void freeSource();

    const _TidyDoc *m_doc;
    // NUL-terminated, as the library reads it; shared with the caller's bytes, never changed.
    QByteArray m_source;
    TidyProcess *m_process = nullptr;
    bool m_congruent = false;
    tTidyReportEvent m_onReport;
    std::function<void(const QByteArray &)> m_onOutput;
    QByteArray m_lastOutput;
};
