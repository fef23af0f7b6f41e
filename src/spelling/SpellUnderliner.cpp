#include "spelling/SpellUnderliner.h"

#include "editing/Editor.h"
#include "spelling/SpellChecker.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstring>

namespace {

// One step checks for about this long, so that a tick never holds up typing.
constexpr qint64 kStepBudgetNs = 8'000'000;
// The underlines of a line longer than this are checked in its first part only: a minified
// megabyte on one line would otherwise be checked whole at every change.
constexpr qint64 kLongLine = 200'000;

bool isWordLetter(char32_t c)
{
    return c == U'_' || QChar::isLetterOrNumber(c);
}

// Most text is ASCII: its letters are told apart without the Unicode tables.
inline bool isLowerLetter(char32_t x)
{
    return x < 0x80 ? (x >= U'a' && x <= U'z') : QChar::isLower(x);
}

inline bool isUpperLetter(char32_t x)
{
    return x < 0x80 ? (x >= U'A' && x <= U'Z') : QChar::isUpper(x);
}

inline bool isAnyLetter(char32_t x)
{
    return x < 0x80 ? ((x | 0x20) >= U'a' && (x | 0x20) <= U'z') : QChar::isLetter(x);
}

// Whether a run of non-blank characters is code written in prose (a comment's `@param $uri`,
// `<ol>`, `Foo::bar()`, `$this->get_id`, `/usr/share`, `http://host`, `int|null`, camelCase):
// none of its words are checked. File names, addresses and snake_case are found word by word (see
// proseWords).
bool readsAsCode(const char32_t *c, size_t n)
{
    const auto at = [&](size_t k) { return k < n ? c[k] : char32_t(0); };
    const auto startsWith = [&](const char *prefix) {
        for (size_t k = 0; prefix[k]; ++k)
            if (QChar::toLower(at(k)) != char32_t(prefix[k]))
                return false;
        return true;
    };
    if (startsWith("www.") || ((at(0) == U'/' || at(0) == U'~') && (isWordLetter(at(1)) || at(1) == U'/'))
        || startsWith("./") || startsWith("../"))
        return true;
    for (size_t k = 0; k < n; ++k) {
        const char32_t x = c[k], next = at(k + 1);
        switch (x) {
        case U':':
            if (next == U':' || (next == U'/' && at(k + 2) == U'/'))
                return true;
            break;
        case U'-':
            if (next == U'>' && k > 0 && isWordLetter(c[k - 1]))
                return true;
            break;
        case U'$':
            if (next == U'_' || next == U'{' || isAnyLetter(next))
                return true;
            break;
        case U'@':
            if (isAnyLetter(next))
                return true;
            break;
        case U'<':
            if (isAnyLetter(next) || next == U'/' || next == U'!' || next == U'?')
                return true;
            break;
        case U'#':
            if (next == U'[')
                return true;
            break;
        case U'|':
            // Alternatives of a pattern or a type: (?:table|thead), int|string.
            if (k > 0 && isWordLetter(c[k - 1]) && isWordLetter(next))
                return true;
            break;
        case U'(':
            if (k > 0 && isWordLetter(c[k - 1]))
                return true;
            break;
        case U'\\':
            // \Foo\Bar; a string's escapes ("\nword") are lower-case.
            if ((k == 0 || isAnyLetter(c[k - 1])) && isUpperLetter(next))
                return true;
            break;
        default:
            if (isLowerLetter(x) && isUpperLetter(next))
                return true;
            break;
        }
    }
    return false;
}

// A docblock tag whose next word is a type (`@param string|null $name`, `@return bool`).
bool isTypedTag(const std::vector<char32_t> &run)
{
    static const char *const kTags[] = {"@param", "@return", "@var", "@throws", "@type", "@global",
                                        "@property", "@property-read", "@property-write", "@method"};
    for (const char *tag : kTags) {
        const size_t n = std::strlen(tag);
        if (run.size() == n && std::equal(run.begin(), run.end(), tag))
            return true;
    }
    return false;
}

} // namespace

SpellUnderliner::SpellUnderliner(Editor *editor, SpellChecker *checker, QObject *parent)
    : QObject(parent), m_editor(editor), m_checker(checker)
{
    m_indicator = editor->indicatorDefine(QsciScintilla::SquigglePixmapIndicator);
    editor->setIndicatorForegroundColor(QColor(Qt::red), m_indicator);
    editor->setIndicatorDrawUnder(false, m_indicator);
    m_lexer = editor->lexer();
    m_prose = SpellStyles::checkedStyles(m_lexer);
    m_entities = SpellStyles::entityStyles(m_lexer);
    connect(editor, &Editor::textChanging, this, &SpellUnderliner::onTextChanging);
}

void SpellUnderliner::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (!on)
        clearUnderlines();
    // Needed when switching on again: the old records would still match their lines, and the
    // underlines cleared on switching off would not come back.
    invalidateAll();
}

// Zero means "not checked", a value step() never stores. m_dirty gets step() past its shortcut
// even when neither text nor view has changed.
void SpellUnderliner::invalidateAll()
{
    std::fill(m_checked.begin(), m_checked.end(), 0);
    m_dirty = true;
}

void SpellUnderliner::clearUnderlines()
{
    m_editor->unsetIndicatorRange(m_indicator, 0, m_editor->length());
}

void SpellUnderliner::syncDocument()
{
    // A document read from a file is a new Scintilla document: its lines are all new.
    const void *document = m_editor->documentPointer();
    const size_t lines = size_t(m_editor->lines());
    if (document != m_document || lines != m_checked.size()) {
        m_document = document;
        m_checked.assign(lines, 0);
        m_dirty = true;
    }
    if (m_editor->lexer() != m_lexer) {
        m_lexer = m_editor->lexer();
        m_prose = SpellStyles::checkedStyles(m_lexer);
        m_entities = SpellStyles::entityStyles(m_lexer);
        invalidateAll();
    }
}

// The lines' records move with the lines inserted and removed, so that lines out of view keep
// theirs.
void SpellUnderliner::onTextChanging(const EditorChange &change)
{
    if (m_checked.empty() || m_editor->documentPointer() != m_document)
        return;
    const size_t line = size_t(change.firstLine);
    if (line >= m_checked.size())
        return;
    m_checked[line] = 0;
    if (change.inserted) {
        m_checked.insert(m_checked.begin() + qsizetype(line) + 1, size_t(change.lines), 0);
    } else {
        const size_t last = std::min(m_checked.size() - 1, line + size_t(change.lines));
        m_checked.erase(m_checked.begin() + qsizetype(line) + 1, m_checked.begin() + qsizetype(last) + 1);
    }
}

bool SpellUnderliner::step()
{
    if (!m_enabled || !m_checker->isLoaded())
        return false;
    syncDocument();
    const long lines = long(m_checked.size());
    const long firstVisible = m_editor->firstVisibleLine();
    const long onScreen = m_editor->linesOnScreen();
    const long first = std::clamp<long>(m_editor->lineFromVisibleLine(firstVisible), 0, lines - 1);
    const long last = std::clamp<long>(m_editor->lineFromVisibleLine(firstVisible + onScreen + 1), 0, lines - 1);
    // Nothing changed and nothing moved since the last look: an idle tick costs nothing.
    const quint64 serial = m_editor->changeSerial();
    if (!m_dirty && serial == m_lastSerial && first == m_lastFirst && last == m_lastLast)
        return false;
    m_editor->ensureStyled(m_editor->lineStart(first), m_editor->lineEnd(last));
    QElapsedTimer timer;
    timer.start();
    for (long line = first; line <= last; ++line) {
        // A line is checked again when its text or its styles changed (typing "<!--" above it
        // makes it a comment).
        qint64 lineStart = 0;
        const QByteArray styled = styledLine(int(line), &lineStart);
        const quint32 record = quint32(qHash(styled)) | 1u;
        if (m_checked[size_t(line)] == record)
            continue;
        checkLine(int(line), lineStart, styled);
        m_checked[size_t(line)] = record;
        if (timer.nsecsElapsed() > kStepBudgetNs && line < last)
            return true;
    }
    m_dirty = false;
    m_lastSerial = serial;
    m_lastFirst = first;
    m_lastLast = last;
    return false;
}

QByteArray SpellUnderliner::styledLine(int line, qint64 *lineStart) const
{
    const qint64 start = m_editor->lineStart(line);
    const qint64 end = std::min<qint64>(m_editor->lineEnd(line), start + kLongLine);
    *lineStart = start;
    if (end <= start)
        return QByteArray();
    QByteArray styled(2 * (end - start) + 2, '\0');
    m_editor->styledText(start, end, styled.data());
    styled.chop(2);
    return styled;
}

// Decodes the line into characters that keep their byte offsets from the line start, since
// Scintilla positions count bytes, and the style of their first byte. In UTF-8 the bytes C3 A9
// become U+00E9 with offsets 0 to 2.
std::vector<SpellUnderliner::Char> SpellUnderliner::lineChars(const QByteArray &styled) const
{
    std::vector<Char> chars;
    const int n = int(styled.size() / 2);
    chars.reserve(size_t(n));
    if (m_editor->unicodeMode()) {
        int i = 0;
        while (i < n) {
            const auto byte = [&](int k) { return static_cast<unsigned char>(styled[2 * k]); };
            const unsigned char lead = byte(i);
            int length = 1;
            char32_t c = lead;
            if (lead >= 0xF0 && i + 3 < n) {
                length = 4;
                c = char32_t(lead & 0x07) << 18 | char32_t(byte(i + 1) & 0x3F) << 12
                    | char32_t(byte(i + 2) & 0x3F) << 6 | char32_t(byte(i + 3) & 0x3F);
            } else if (lead >= 0xE0 && i + 2 < n) {
                length = 3;
                c = char32_t(lead & 0x0F) << 12 | char32_t(byte(i + 1) & 0x3F) << 6 | char32_t(byte(i + 2) & 0x3F);
            } else if (lead >= 0xC0 && i + 1 < n) {
                length = 2;
                c = char32_t(lead & 0x1F) << 6 | char32_t(byte(i + 1) & 0x3F);
            } else if (lead >= 0x80) {
                // A stray or cut-off byte becomes one replacement character, so the offsets after
                // it stay right.
                c = 0xFFFD;
            }
            chars.push_back({c, i, i + length, static_cast<unsigned char>(styled[2 * i + 1])});
            i += length;
        }
    } else {
        QByteArray bytes(n, '\0');
        for (int i = 0; i < n; ++i)
            bytes[i] = styled[2 * i];
        const QString text = m_editor->fromDocumentBytes(bytes);
        for (int i = 0; i < n; ++i) {
            // Decoded characters are used only when there is one per byte; otherwise index i would
            // not match its byte, and the raw byte value is taken.
            const char32_t c = text.size() == n ? char32_t(text[i].unicode()) : char32_t(static_cast<unsigned char>(bytes[i]));
            chars.push_back({c, i, i + 1, static_cast<unsigned char>(styled[2 * i + 1])});
        }
    }
    return chars;
}

std::vector<SpellWord> SpellUnderliner::proseWords(int line)
{
    syncDocument();
    qint64 lineStart = 0;
    const QByteArray styled = styledLine(line, &lineStart);
    return proseWords(lineStart, styled);
}

std::vector<SpellWord> SpellUnderliner::proseWords(qint64 lineStart, const QByteArray &styled) const
{
    std::vector<SpellWord> words;
    const std::vector<Char> chars = lineChars(styled);
    const size_t n = chars.size();
    auto prose = [&](size_t k) { return m_checker->isWordChar(chars[k].c) && m_prose.test(chars[k].style); };
    // Per character: it lies in a run of non-blank prose characters that reads as code.
    std::vector<bool> code(n, false);
    std::vector<char32_t> run;
    bool typeFollows = false;
    for (size_t k = 0; k < n;) {
        const auto inRun = [&](size_t m) { return m_prose.test(chars[m].style) && !QChar::isSpace(chars[m].c); };
        if (!inRun(k)) {
            ++k;
            continue;
        }
        size_t end = k;
        run.clear();
        while (end < n && inRun(end))
            run.push_back(chars[end++].c);
        if (typeFollows || readsAsCode(run.data(), run.size()))
            std::fill(code.begin() + qsizetype(k), code.begin() + qsizetype(end), true);
        typeFollows = isTypedTag(run);
        k = end;
    }
    size_t i = 0;
    while (i < n) {
        if (!prose(i)) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && prose(j))
            ++j;
        // A run that touches a word character outside prose (an identifier's end) or an entity
        // (caf&eacute;) is only part of a word.
        auto foreign = [&](size_t k) { return m_checker->isWordChar(chars[k].c) || m_entities.test(chars[k].style); };
        // Words joined by dots, underscores, slashes or "@" are names (footer.inc.php, a URL, an
        // address, snake_case), not prose.
        auto joined = [&](size_t k, bool before) {
            const char32_t c = chars[k].c;
            if (c != U'.' && c != U'_' && c != U'/' && c != U'@')
                return false;
            return before ? k > 0 && m_checker->isWordChar(chars[k - 1].c)
                          : k + 1 < n && m_checker->isWordChar(chars[k + 1].c);
        };
        const bool scheme = j + 2 < n && chars[j].c == U':' && chars[j + 1].c == U'/' && chars[j + 2].c == U'/';
        const bool fragment = (i > 0 && (foreign(i - 1) || joined(i - 1, true)))
            || (j < n && (foreign(j) || joined(j, false))) || scheme || code[i];
        size_t begin = i;
        // A backslash escape in a string ("\nword") is not part of the word after it.
        if (i > 0 && chars[i - 1].c == U'\\')
            ++begin;
        if (!fragment && begin < j) {
            SpellWord word = wordOf(chars, begin, j, lineStart);
            if (word.isValid()) {
                word.prose = true;
                words.push_back(word);
            }
        }
        i = j;
    }
    return words;
}

void SpellUnderliner::checkLine(int line, qint64 lineStart, const QByteArray &styled)
{
    const qint64 end = m_editor->lineEnd(line);
    m_editor->unsetIndicatorRange(m_indicator, lineStart, end - lineStart);
    for (const SpellWord &word : proseWords(lineStart, styled)) {
        if (!m_checker->check(word.text))
            m_editor->setIndicatorRange(m_indicator, word.start, word.end - word.start);
    }
}

bool SpellUnderliner::isUnderlined(qint64 pos) const
{
    return m_editor->indicatorValueAt(m_indicator, pos) != 0;
}

SpellWord SpellUnderliner::wordAt(qint64 pos)
{
    syncDocument();
    const int line = int(m_editor->lineAt(pos));
    qint64 lineStart = 0;
    const QByteArray styled = styledLine(line, &lineStart);
    // A word the underlining checks is prose, so that the popup agrees with the underlines.
    for (const SpellWord &word : proseWords(lineStart, styled))
        if (word.start <= pos && pos <= word.end)
            return word;
    const std::vector<Char> chars = lineChars(styled);
    const qint64 offset = pos - lineStart;
    auto isWord = [&](size_t k) { return m_checker->isWordChar(chars[k].c); };
    // The character at the caret, or the one before it when the caret ends a word.
    size_t at = chars.size();
    for (size_t k = 0; k < chars.size(); ++k) {
        if (chars[k].start <= offset && offset < chars[k].end && isWord(k)) {
            at = k;
            break;
        }
        if (chars[k].end == offset && isWord(k))
            at = k;
    }
    if (at == chars.size())
        return {};
    size_t i = at, j = at + 1;
    while (i > 0 && isWord(i - 1))
        --i;
    while (j < chars.size() && isWord(j))
        ++j;
    return wordOf(chars, i, j, lineStart);
}

// Expects a non-empty range of chars and returns an invalid word when only end marks are in it.
// Positions are document bytes: "'word'" on a line starting at 100 gives 101 to 105.
SpellWord SpellUnderliner::wordOf(const std::vector<Char> &chars, size_t begin, size_t end, qint64 lineStart)
{
    // Quotes and dashes around a word are not part of it.
    while (begin < end && SpellChecker::isEndMark(chars[begin].c))
        ++begin;
    while (end > begin && SpellChecker::isEndMark(chars[end - 1].c))
        --end;
    if (begin == end)
        return {};
    SpellWord word;
    for (size_t k = begin; k < end; ++k)
        word.text += QString::fromUcs4(&chars[k].c, 1);
    word.start = lineStart + chars[begin].start;
    word.end = lineStart + chars[end - 1].end;
    return word;
}
