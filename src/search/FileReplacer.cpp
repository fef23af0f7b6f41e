/*
 * Turns a find and a replace text into lists of lines, then swaps matches in file bytes and hands
 * changed files to a batch. run() checks the paths, then for each file goes through replaceInto(),
 * which reads it and calls replaceIn(). That one picks the encoding and ends in replaceBytes() for
 * a search on raw bytes or replaceText() for one on decoded text. Both supply a candidate finder,
 * a comparison and an output step to the shared replaceAll() loop. The texts are fixed at
 * construction and the methods are const, so one object serves many files. A file waiting in the
 * batch is in place only after commit().
 */
#include "search/FileReplacer.h"

#include "base/AppError.h"
#include "document/CodePage.h"
#include "base/LineBreaks.h"
#include "search/AtomicFileBatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

// The context string is part of the lookup key, so it must stay the same as in the translation
// files.
QString tr(const char *text)
{
    return QCoreApplication::translate("FileReplacer", text);
}

// CR LF must go first: "a\r\nb" gives "a", "b", while turning CR into LF first would give "a", "",
// "b". A break at the end leaves an empty last line, which makes matchAt() require that break.
QStringList lines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Bytes from 0x80 up pass unchanged, so the bytes of a multi-byte UTF-8 character are never
// altered by folding.
unsigned char asciiLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// The next position at or after from holding byte a or byte b (size when none). Both next
// positions are kept, so a rare byte is not searched for again at every step.
class TwoByteFinder
{
public:
    TwoByteFinder(const char *data, qsizetype size, char a, char b) : m_data(data), m_size(size), m_a(a), m_b(b) {}
    qsizetype next(qsizetype from)
    {
        // A remembered position is still the nearest one as long as from never goes back, which
        // replaceAll() ensures. The initial -1 forces a search on the first call, and a byte that
        // is absent is remembered as size and not searched for again.
        if (m_nextA < from)
            m_nextA = find(m_a, from);
        if (m_nextB < from)
            m_nextB = find(m_b, from);
        return std::min(m_nextA, m_nextB);
    }

private:
    qsizetype find(char c, qsizetype from) const
    {
        const void *hit = from < m_size ? std::memchr(m_data + from, c, size_t(m_size - from)) : nullptr;
        return hit ? static_cast<const char *>(hit) - m_data : m_size;
    }

    const char *m_data;
    qsizetype m_size;
    char m_a, m_b;
    qsizetype m_nextA = -1, m_nextB = -1;
};

// Where the find text's lines, one line break between each two, match at p: the end of the
// match, or -1.
template <typename Ch, typename Eq>
qsizetype matchAt(const Ch *data, qsizetype size, qsizetype p, const QList<std::basic_string_view<Ch>> &lines, Eq eq)
{
    // Example: the lines "a" and "b" on the data "a\r\nb" at p = 0: "a" moves q to 1, the break CR
    // LF moves it to 3, "b" to 4, which is returned. The end cannot be computed from the find text
    // alone, since a break takes one or two units.
    qsizetype q = p;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            if (q < size && data[q] == Ch('\r')) {
                ++q;
                if (q < size && data[q] == Ch('\n'))
                    ++q;
            } else if (q < size && data[q] == Ch('\n')) {
                ++q;
            } else {
                return -1;
            }
        }
        const auto &line = lines.at(i);
        // q never exceeds size, so this subtraction cannot go negative, and it keeps the
        // comparison below inside the data.
        if (size - q < qsizetype(line.size()))
            return -1;
        for (size_t k = 0; k < line.size(); ++k) {
            if (!eq(data[q + qsizetype(k)], line[k]))
                return -1;
        }
        q += qsizetype(line.size());
    }
    return q;
}

// next must return size when no candidate is left. put(from, to) appends the unchanged stretch and
// one replacement; a negative to means the rest of the data with no replacement. With "a" sought
// in "xaya" the calls are put(0, 1), put(2, 3) and put(4, -1). put is not called at all when
// nothing matches.
template <typename Ch, typename Next, typename Eq, typename Put>
qint64 replaceAll(const Ch *data, qsizetype size, const QList<std::basic_string_view<Ch>> &lines, Next next, Eq eq,
                  Put put)
{
    qint64 count = 0;
    qsizetype pos = 0, copied = 0;
    for (;;) {
        const qsizetype candidate = next(pos);
        if (candidate >= size)
            break;
        const qsizetype end = matchAt(data, size, candidate, lines, eq);
        if (end < 0) {
            // Only one unit is skipped, because a match may begin inside the failed candidate:
            // "aab" in "aaab" fails at 0 and matches at 1.
            pos = candidate + 1;
            continue;
        }
        put(copied, candidate);
        // The search goes on behind the match, so matches never overlap and replaced text is not
        // searched again. The find text is not empty, so a match takes at least one unit and the
        // loop advances.
        copied = pos = end;
        ++count;
    }
    if (count > 0)
        put(copied, -1);
    return count;
}

QByteArray lineBreakOf(const QByteArray &data)
{
    return lineBreakBytes(lineBreakStyleOf(data));
}

QString where(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

FileReplacer::FileReplacer(const QString &findText, const QString &replaceText, bool ignoreCase)
    : m_ignoreCase(ignoreCase)
{
    // Splitting an empty text would give one empty line, which matches everywhere. The list is
    // left empty instead, and replaceIn() returns 0 for it. An empty replacement does keep its one
    // empty line, and so deletes the matches.
    if (!findText.isEmpty())
        m_findText = lines(findText);
    m_replaceText = lines(replaceText);
    for (const QString &line : std::as_const(m_findText))
        m_find << line.toUtf8();
    for (const QString &line : std::as_const(m_replaceText))
        m_replace << line.toUtf8();
    // These two flags decide in replaceIn() whether the bytes can be searched without regard to
    // the file's code page.
    auto ascii = [](const QString &text) {
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    };
    m_asciiFind = ascii(findText);
    m_asciiReplace = ascii(replaceText);
}

qint64 FileReplacer::replaceIn(QByteArray &data) const
{
    if (m_find.isEmpty())
        return 0;
    Utf8Validator utf8;
    utf8.feed(data.constData(), size_t(data.size()));
    const bool asciiOnly = m_asciiFind && m_asciiReplace;
    // ASCII is the same bytes in UTF-8 and in every single-byte page; an ASCII file holds nothing
    // else, whatever page it declares.
    if (utf8.valid() && (asciiOnly || !utf8.ascii())) {
        // Bytes can be folded for ASCII only: "É" is C3 89 and "é" is C3 A9 in UTF-8, so ignoring
        // their case needs decoded text. Without folding, a byte search in valid UTF-8 cannot hit
        // the middle of a character.
        if (m_ignoreCase && !m_asciiFind)
            return replaceText(data, nullptr, true);
        return replaceBytes(data, m_find, m_replace, m_ignoreCase);
    }
    // An ASCII file that declares an 8-bit page is in that page, as the editor reads it.
    const CodePage *page = utf8.valid() ? CodePage::declaredIn(data) : &CodePage::forBytes(data);
    // Without a page here the file is pure ASCII and declares none. It is treated as UTF-8, so a
    // replacement with other letters turns it into a UTF-8 file.
    if (!page)
        return m_ignoreCase && !m_asciiFind ? replaceText(data, nullptr, true)
                                            : replaceBytes(data, m_find, m_replace, m_ignoreCase);
    if (asciiOnly && !page->isDoubleByte())
        return replaceBytes(data, m_find, m_replace, m_ignoreCase);
    return replaceEightBit(data, *page);
}

// Works on a copy and assigns it to data at the very end, so the exception leaves data as it was.
// Characters the page cannot hold are collected first, but they matter only once a match is found:
// a file without one simply returns 0.
qint64 FileReplacer::replaceEightBit(QByteArray &data, const CodePage &page) const
{
    auto held = [&page](const QString &text) {
        const QByteArray utf8 = text.toUtf8();
        return page.holdsUtf8(utf8.constData(), utf8.size());
    };
    QStringList unencodable;
    const QString replacement = m_replaceText.join(QLatin1Char('\n'));
    for (qsizetype i = 0; i < replacement.size();) {
        // A surrogate pair is taken as one character, so that the page is asked about a whole
        // character and the message shows it whole.
        const QString c = replacement.mid(i, replacement.at(i).isHighSurrogate() ? 2 : 1);
        if (!held(c) && !unencodable.contains(c))
            unencodable << c;
        i += c.size();
    }
    QByteArray out = data;
    qint64 count = 0;
    // In a double-byte page an ASCII byte may be the second half of a letter, and the bytes of
    // one letter may span two others: only the text can be searched.
    if (page.isDoubleByte() || (m_ignoreCase && !m_asciiFind)) {
        count = replaceText(out, &page, m_ignoreCase);
    } else if (held(m_findText.join(QLatin1Char('\n')))) {
        QList<QByteArray> find8, replace8;
        for (const QString &line : m_findText)
            find8 << page.encode(line);
        for (const QString &line : m_replaceText)
            replace8 << page.encode(line);
        count = replaceBytes(out, find8, replace8, m_ignoreCase);
    }
    // Otherwise the find text holds a character that no byte of the file stands for.
    if (count > 0 && !unencodable.isEmpty()) {
        throw UnencodableError(tr("The replacement holds characters (%1) that the file's 8-bit code page cannot "
                                  "hold; the file is unchanged.").arg(unencodable.join(QLatin1Char(' '))));
    }
    data = std::move(out);
    return count;
}

// Searches data as bytes; both line lists must already be in the file's encoding, and findLines
// must not be empty, since its first line is read at once. fold ignores the case of ASCII letters
// only.
qint64 FileReplacer::replaceBytes(QByteArray &data, const QList<QByteArray> &findLines,
                                  const QList<QByteArray> &replaceLines, bool fold) const
{
    QList<std::string_view> find;
    for (const QByteArray &line : findLines)
        find << std::string_view(line.constData(), size_t(line.size()));
    const char *d = data.constData();
    const qsizetype size = data.size();
    const std::string_view first = find.constFirst();

    // Candidates: where the first line begins, or a line break when the text begins with one.
    std::function<qsizetype(qsizetype)> next;
    std::optional<TwoByteFinder> twoBytes;
    // The test for an empty line must come first, because the next branch reads first[0]. For
    // "Name" with fold, c is 'n' and the finder stops at 'n' and 'N'; matchAt() then checks the
    // whole text.
    if (first.empty()) {
        twoBytes.emplace(d, size, '\r', '\n');
    } else if (const unsigned char c = asciiLower(static_cast<unsigned char>(first[0])); fold && c >= 'a' && c <= 'z') {
        twoBytes.emplace(d, size, char(c), char(c - ('a' - 'A')));
    }
    if (twoBytes) {
        next = [&](qsizetype from) { return twoBytes->next(from); };
    } else {
        next = [&](qsizetype from) -> qsizetype {
            const void *hit = from < size ? memmem(d + from, size_t(size - from), first.data(), first.size()) : nullptr;
            return hit ? static_cast<const char *>(hit) - d : size;
        };
    }

    QByteArray out;
    QByteArray replacement;
    auto put = [&](qsizetype from, qsizetype to) {
        // The output is set up at the first match, so a file without one costs no copy and no look
        // at its line breaks. Reserving makes out non-null, which keeps this block from running
        // twice. The extra eighth leaves room for growth: 800 bytes reserve 900.
        if (out.isNull()) {
            replacement = replaceLines.join(replaceLines.size() > 1 ? lineBreakOf(data) : QByteArray());
            out.reserve(size + size / 8);
        }
        out.append(d + from, (to < 0 ? size : to) - from);
        if (to >= 0)
            out.append(replacement);
    };
    const qint64 count = fold ? replaceAll(d, size, find, next, [](char a, char b) {
        return asciiLower(static_cast<unsigned char>(a)) == asciiLower(static_cast<unsigned char>(b));
    }, put)
                              : replaceAll(d, size, find, next, [](char a, char b) { return a == b; }, put);
    // d points into the buffer of data, so data may be replaced only after the search is over.
    if (count > 0)
        data = std::move(out);
    return count;
}

// Searches the decoded text, so a match begins and ends on UTF-16 units and not inside a
// multi-byte character. The result is encoded again only when something matched; otherwise data
// never goes through the conversion.
qint64 FileReplacer::replaceText(QByteArray &data, const CodePage *page, bool fold) const
{
    const QString text = page ? page->decode(data) : QString::fromUtf8(data);
    QList<std::u16string_view> find;
    for (const QString &line : m_findText)
        find << std::u16string_view(reinterpret_cast<const char16_t *>(line.utf16()), size_t(line.size()));
    const char16_t *d = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    const QString first = m_findText.constFirst();
    auto next = [&](qsizetype from) -> qsizetype {
        qsizetype hit = -1;
        if (first.isEmpty()) {
            for (qsizetype i = from; i < size && hit < 0; ++i) {
                if (d[i] == u'\r' || d[i] == u'\n')
                    hit = i;
            }
        } else {
            hit = text.indexOf(first, from, fold ? Qt::CaseInsensitive : Qt::CaseSensitive);
        }
        // replaceAll() knows "none left" as size, not as the -1 of indexOf().
        return hit < 0 ? size : hit;
    };
    // Units are compared one to one, so a matched line is as long as the line sought: "ß" does not
    // match "ss".
    auto eq = [fold](char16_t a, char16_t b) { return a == b || (fold && QChar::toCaseFolded(a) == QChar::toCaseFolded(b)); };
    QString out;
    QString replacement;
    auto put = [&](qsizetype from, qsizetype to) {
        if (out.isNull()) {
            // The break style is read from the original bytes in data, which stay unchanged until
            // the search has ended.
            const QString br = QString::fromLatin1(lineBreakOf(data));
            replacement = m_replaceText.join(br);
            out.reserve(size);
        }
        out.append(QStringView(text).mid(from, (to < 0 ? size : to) - from));
        if (to >= 0)
            out.append(replacement);
    };
    const qint64 count = replaceAll(d, size, find, next, eq, put);
    if (count > 0)
        data = page ? page->encode(out) : out.toUtf8();
    return count;
}

// Returns the count as soon as the new content is handed to the batch; the caller must commit. A
// file without a match never reaches the batch.
qint64 FileReplacer::replaceInto(const QString &path, AtomicFileBatch &batch) const
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(tr("Cannot open %1: %2").arg(where(path), in.errorString()));
    QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw AppError(tr("Cannot read %1: %2").arg(where(path), in.errorString()));
    in.close();
    qint64 count = 0;
    try {
        count = replaceIn(data);
    } catch (const UnencodableError &e) {
        // The path is added but the type is kept, because run() handles this error differently
        // from other AppErrors.
        throw UnencodableError(tr("%1: %2").arg(where(path), e.message()));
    }
    if (count > 0)
        batch.add(path, data);
    return count;
}

void FileReplacer::checkTarget(const QString &path)
{
    // A link is followed only to a file in the folder it was listed from (or below it): a link in
    // the tree must not carry the replacement to a file elsewhere on the disk.
    const QFileInfo entry(path);
    if (entry.isSymLink()) {
        const QString target = entry.canonicalFilePath();
        QString folder = QFileInfo(entry.absolutePath()).canonicalFilePath();
        // The closing slash makes the prefix test respect folder names: without it "/src/apple/x"
        // would count as inside "/src/app". The root folder already ends with one.
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        // The canonical path is empty when the link's target does not exist, so a dangling link is
        // refused too, and the message then shows the raw target.
        if (target.isEmpty() || !target.startsWith(folder))
            throw AppError(tr("%1 is a symbolic link to a file outside its folder (%2). It is not followed.")
                               .arg(where(path),
                                    QDir::toNativeSeparators(target.isEmpty() ? entry.symLinkTarget() : target)));
    }
    struct stat st;
    // stat() follows links, so a link is judged by its target. A path that stat() cannot reach
    // passes here and fails when it is opened, with the system's reason. Opening a pipe, by
    // contrast, could block.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        throw AppError(tr("%1 is not a regular file.").arg(where(path)));
}

qint64 FileReplacer::replaceInFile(const QString &path) const
{
    checkTarget(path);
    AtomicFileBatch batch;
    const qint64 count = replaceInto(path, batch);
    // Without this the batch's destructor would remove a waiting temporary and the file would keep
    // its old content.
    batch.commit();
    return count;
}

int FileReplacer::run(const QStringList &paths, const std::function<bool(int done)> &progress,
                      QStringList *unencodable, qint64 *replacements) const
{
    if (replacements)
        *replacements = 0;
    // Files wait in a batch so that their flush to disk is shared; a bounded batch bounds the
    // memory of the disk cache and the work a crash would undo.
    constexpr qint64 kBatchBytes = 64 << 20;
    // Checked before any file changes: a refused entry leaves every file as it was.
    for (const QString &path : paths)
        checkTarget(path);
    AtomicFileBatch batch;
    int done = 0;
    for (const QString &path : paths) {
        // Stopping here leaves the loop normally, so files already waiting are still committed
        // below.
        if (progress && !progress(done))
            break;
        try {
            try {
                // A file listed again is read with its first replacement done.
                if (batch.contains(path))
                    batch.commit();
                try {
                    const qint64 count = replaceInto(path, batch);
                    if (replacements)
                        *replacements += count;
                } catch (const UnencodableError &) {
                    // The throw leaves this inner try and is caught by the AppError handler around
                    // it, as UnencodableError derives from AppError. With a list the file is noted
                    // and still counts as done.
                    if (!unencodable)
                        throw;
                    unencodable->append(path);
                }
                // Tested after the file was added, so a large file may carry the batch past the
                // limit of 67,108,864 bytes before it is committed.
                if (batch.bytes() >= kBatchBytes)
                    batch.commit();
            } catch (const AppError &) {
                // Files before the failing one may still be waiting; committing them puts them in
                // place, as the message below tells the user. Leaving without it would drop their
                // temporaries.
                batch.commit();
                throw;
            }
        } catch (const AppError &e) {
            throw AppError(tr("%1\n\nFiles before it in the list have been processed; it and the files after "
                              "it are unchanged.").arg(e.message()));
        }
        ++done;
    }
    // Writes the last, partly filled batch. It stands outside the try, so an error here reaches
    // the caller with its own message and without the added sentence.
    batch.commit();
    return done;
}
