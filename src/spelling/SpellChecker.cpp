/*
 * Checks words and suggests replacements with a Hunspell dictionary and two word lists kept in
 * files, the user's words and the skipped ones. load() has a worker thread fill a LoadJob, and
 * finishLoad() then moves the result into the members on the checker's own thread, so the worker
 * never touches them. check() asks the lists first, then a cache, then Hunspell; changes to the
 * lists clear the cache. Saving hands a list to a SharedFile and takes over the list that comes
 * back.
 */
#include "spelling/SpellChecker.h"

#include "base/AppError.h"

#include <hunspell/hunspell.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <iconv.h>


namespace {

constexpr char16_t kGrave = u'`';
constexpr char16_t kAcute = u'\u00b4';

bool isApostrophe(char32_t c)
{
    return c == U'\'' || c == U'`' || c == U'\u00b4';
}

// Hunspell dictionaries name their encoding as their .aff file spells it ("ISO8859-1",
// "microsoft-cp1251"); iconv knows most of those names as they are.
QByteArray iconvName(const QString &encoding)
{
    QString name = encoding.trimmed();
    // Cuts the ten characters of the prefix: "microsoft-cp1251" becomes "cp1251".
    if (name.startsWith(QLatin1String("microsoft-"), Qt::CaseInsensitive))
        name = name.mid(10);
    return name.toLatin1();
}

QByteArray convert(const QByteArray &from, const QByteArray &to, const QByteArray &text, bool *ok)
{
    *ok = false;
    // iconv_open() takes the target encoding first and the source second, the reverse of this
    // function's parameters.
    iconv_t cd = iconv_open(to.constData(), from.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // Four output bytes per input byte and a little more, so a word of 5 bytes gets 36. If the
    // room ran out, iconv() would fail and the word would count as not convertible.
    QByteArray out(text.size() * 4 + 16, Qt::Uninitialized);
    char *in = const_cast<char *>(text.constData());
    size_t inLeft = size_t(text.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A character the target cannot hold, or a broken sequence in the input, ends here; the
    // partial output is dropped and *ok stays false.
    if (result == size_t(-1))
        return {};
    out.truncate(out.size() - qsizetype(outLeft));
    *ok = true;
    return out;
}

// A file that cannot be opened reads as empty, so a word list that does not exist yet is simply a
// list without words.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Trimming also removes the '\r' of the "\r\n" that saveWords() writes. Words are lowered because
// the lookups use lower case, and a repeated word keeps its first place.
QStringList wordsOf(const QByteArray &bytes)
{
    QStringList words;
    const QList<QByteArray> lines = bytes.split('\n');
    for (const QByteArray &line : lines) {
        const QString word = QString::fromUtf8(line).trimmed().toLower();
        if (!word.isEmpty() && !words.contains(word))
            words << word;
    }
    return words;
}

// Suggestions take the case pattern of the word they replace.
QString withCaseOf(const QString &word, const QString &suggestion)
{
    // "HELO" turns "hello" into "HELLO", and "Helo" gives "Hello". A single capital such as "A"
    // raises only the first letter, and a lower-case word leaves the suggestion as it is, so
    // "Paris" keeps its capital.
    bool allUpper = true, anyLetter = false;
    for (QChar c : word) {
        if (!c.isLetter())
            continue;
        anyLetter = true;
        allUpper = allUpper && c.isUpper();
    }
    if (anyLetter && allUpper && word.size() > 1)
        return suggestion.toUpper();
    if (!word.isEmpty() && word[0].isUpper() && !suggestion.isEmpty()) {
        QString s = suggestion;
        s[0] = s[0].toUpper();
        return s;
    }
    return suggestion;
}

} // namespace

// Everything one load needs and produces. The worker and the checker share ownership, so a job
// that a later load() replaces stays alive until its thread is done with it.
struct SpellChecker::LoadJob
{
    SpellDictionary dictionary;
    QString userPath;
    QString skipPath;
    std::unique_ptr<Hunspell> hunspell;
    QString encoding;
    QByteArray userBytes;
    QByteArray skipBytes;
    QString error;
    bool done = false;

    void run()
    {
        // Both files are opened beforehand because the Hunspell constructor returns no error; this
        // way the message can name the path and the cause.
        for (const QString &path : {dictionary.affPath, dictionary.dicPath}) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                error = QObject::tr("The dictionary \"%1\" cannot be read: %2: %3")
                            .arg(dictionary.name, QDir::toNativeSeparators(path), file.errorString());
                return;
            }
        }
        hunspell = std::make_unique<Hunspell>(QFile::encodeName(dictionary.affPath).constData(),
                                              QFile::encodeName(dictionary.dicPath).constData());
        encoding = QString::fromStdString(hunspell->get_dict_encoding());
        userBytes = readBytes(userPath);
        skipBytes = readBytes(skipPath);
    }
};

SpellChecker::SpellChecker(QObject *parent)
    : QObject(parent)
{
}

SpellChecker::~SpellChecker()
{
    // Destroying a QThread that still runs ends the program, so every child thread is waited for,
    // including those of replaced loads that m_thread no longer points to.
    for (QThread *thread : findChildren<QThread *>()) {
        thread->wait();
        delete thread;
    }
}

void SpellChecker::setFolders(const QStringList &folders, const QString &userFolder)
{
    m_userFolder = userFolder;
    m_dictionaries = SpellDictionaries::find(folders);
}

QStringList SpellChecker::dictionaryNames() const
{
    QStringList names;
    for (const SpellDictionary &d : m_dictionaries)
        names << d.name;
    return names;
}

// While a load is under way this is the name being loaded, although check() still uses the
// previous dictionary.
QString SpellChecker::dictionaryName() const
{
    return m_job ? m_job->dictionary.name : m_name;
}

// True means that the name is listed and is loaded or loading; the outcome of a new load arrives
// later through dictionaryLoaded or loadFailed.
bool SpellChecker::load(const QString &name)
{
    const SpellDictionary *dictionary = SpellDictionaries::byName(m_dictionaries, name);
    if (!dictionary)
        return false;
    if (dictionaryName() == name && (m_job || m_hunspell))
        return true;
    auto job = std::make_shared<LoadJob>();
    // A copy, because setFolders() may replace the list while the worker still runs.
    job->dictionary = *dictionary;
    // Both file names come from a listed dictionary, never from a stored text.
    job->userPath = m_userFolder + u'/' + dictionary->language + QStringLiteral(".user.dic");
    // User words are shared by language but skipped words belong to one dictionary: "French
    // (Belgium)" uses "French.user.dic" and "French (Belgium)skiplist.dic".
    job->skipPath = m_userFolder + u'/' + dictionary->name + QStringLiteral("skiplist.dic");
    m_job = job;
    QThread *thread = QThread::create([job] { job->run(); });
    thread->setParent(this);
    m_thread = thread;
    // With this as context the handler runs in the checker's thread. A newer load() may have
    // replaced both m_thread and m_job by then, hence the two comparisons: a replaced job is
    // dropped without a signal.
    connect(thread, &QThread::finished, this, [this, job, thread] {
        if (m_thread == thread)
            m_thread = nullptr;
        thread->deleteLater();
        if (job == m_job)
            finishLoad(job);
    });
    thread->start(QThread::LowPriority);
    return true;
}

void SpellChecker::waitLoaded()
{
    if (!m_job || !m_thread)
        return;
    // Finishes the load directly instead of waiting for the event loop. The finished handler still
    // runs later, finds that the job is no longer m_job and only disposes of the thread.
    m_thread->wait();
    finishLoad(m_job);
}

void SpellChecker::finishLoad(std::shared_ptr<LoadJob> job)
{
    if (job->done)
        return;
    job->done = true;
    // waitLoaded() passes m_job itself, so the by-value parameter is what keeps the job alive past
    // this reset. Resetting before the signals lets their receivers see the load as over; after a
    // failure the previous dictionary stays in use.
    m_job.reset();
    if (!job->error.isEmpty()) {
        emit loadFailed(job->error);
        return;
    }
    m_hunspell = std::move(job->hunspell);
    m_encoding = job->encoding;
    m_name = job->dictionary.name;
    m_language = job->dictionary.language;
    m_locale = job->dictionary.locale;
    m_userFile = SharedFile(job->userPath);
    m_userFile.setBase(job->userBytes);
    m_skipFile = SharedFile(job->skipPath);
    m_skipFile.setBase(job->skipBytes);
    m_userOrder = wordsOf(job->userBytes);
    // The list keeps the order for saving and the set serves the lookups, so a new word has to go
    // into both.
    m_userWords = QSet<QString>(m_userOrder.begin(), m_userOrder.end());
    m_skipOrder = wordsOf(job->skipBytes);
    m_skip = QSet<QString>(m_skipOrder.begin(), m_skipOrder.end());
    m_cache.clear();
    // The user's words also become candidates for suggestions.
    for (const QString &word : std::as_const(m_userOrder)) {
        // A word the dictionary's encoding cannot hold is left out of the suggestions only;
        // check() still accepts it through m_userWords.
        bool ok = false;
        const std::string encoded = encode(word, &ok);
        if (ok)
            m_hunspell->add(encoded);
    }
    emit dictionaryLoaded(m_name);
}

bool SpellChecker::apostropheDelimits() const
{
    // In French an apostrophe separates words, so "l'homme" falls into "l" and "homme". The
    // language name has no region, so this covers every French dictionary.
    return m_language.toUpper() == QLatin1String("FRENCH");
}

bool SpellChecker::isWordChar(char32_t c) const
{
    if (c < 128)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '`' || (c == '\'' && !apostropheDelimits());
    // The acute accent is a symbol and not a letter to Unicode, so the general test below would
    // reject it. Marks count so that a letter followed by a combining accent stays in one word.
    if (c == kAcute)
        return true;
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool SpellChecker::isEndMark(char32_t c)
{
    return isApostrophe(c) || c == U'-';
}

// "'tis-" gives "tis" with offset 1. A word made only of such marks gives an empty text, and the
// offset is then its full length.
QString SpellChecker::stripEnds(const QString &word, int *offset)
{
    int start = 0, end = int(word.size());
    auto strip = [](QChar c) { return isEndMark(c.unicode()); };
    while (start < end && strip(word[start]))
        ++start;
    while (end > start && strip(word[end - 1]))
        --end;
    if (offset)
        *offset = start;
    return word.mid(start, end - start);
}

bool SpellChecker::check(const QString &candidate)
{
    const QString word = stripEnds(candidate.trimmed());
    if (word.isEmpty())
        return true;
    const QList<uint> codePoints = word.toUcs4();
    int letters = 0;
    for (uint c : codePoints) {
        // One digit anywhere is enough to accept the word, as in "mp3".
        if (QChar::isDigit(c))
            return true;
        // Code points are counted without combining marks, so an "e" with a separate accent is one
        // letter and passes as a single-letter word.
        if (!QChar::isMark(c))
            ++letters;
    }
    if (letters <= 1)
        return true;
    const QString lower = word.toLower();
    // Both sets hold lower-case words, so an added word is accepted in any case, and even while no
    // dictionary is loaded.
    if (m_skip.contains(lower) || m_userWords.contains(lower))
        return true;
    if (!m_hunspell)
        return true;
    // The key keeps its case because Hunspell may accept "Paris" and reject "paris".
    const auto cached = m_cache.constFind(word);
    if (cached != m_cache.constEnd())
        return *cached;
    const bool correct = dictionaryAccepts(word);
    // Bounds the memory: the cache is emptied as a whole once it has passed 200000 entries, and
    // then fills again.
    if (m_cache.size() > 200000)
        m_cache.clear();
    m_cache.insert(word, correct);
    return correct;
}

bool SpellChecker::dictionaryAccepts(const QString &word)
{
    QString normal = word;
    // Words may be typed with a grave or acute accent as apostrophe; "don`t" is looked up as
    // "don't". The caller has already made sure that m_hunspell is set.
    normal.replace(kGrave, u'\'').replace(kAcute, u'\'');
    bool ok = false;
    const std::string encoded = encode(normal, &ok);
    // A word the dictionary's character set cannot hold is none of its words.
    return ok && m_hunspell->spell(encoded);
}

QStringList SpellChecker::suggestions(const QString &candidate)
{
    QStringList result;
    const QString word = stripEnds(candidate.trimmed());
    if (!m_hunspell || word.isEmpty())
        return result;
    QString normal = word;
    normal.replace(kGrave, u'\'').replace(kAcute, u'\'');
    bool ok = false;
    const std::string encoded = encode(normal, &ok);
    if (!ok)
        return result;
    for (const std::string &s : m_hunspell->suggest(encoded)) {
        // Adapting the case can make two suggestions equal: "hello" and "Hello" both become
        // "Hello" for "Helo", hence the duplicate test. A suggestion that cannot be decoded is
        // empty and is skipped.
        const QString suggestion = withCaseOf(word, decode(s));
        if (!suggestion.isEmpty() && !result.contains(suggestion))
            result << suggestion;
    }
    return result;
}

std::string SpellChecker::encode(const QString &word, bool *ok) const
{
    // An empty encoding name is treated as UTF-8, so no conversion is needed.
    if (m_encoding.isEmpty() || m_encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0) {
        *ok = true;
        return word.toStdString();
    }
    const QByteArray bytes = convert("UTF-8", iconvName(m_encoding), word.toUtf8(), ok);
    return bytes.toStdString();
}

QString SpellChecker::decode(const std::string &word) const
{
    if (m_encoding.isEmpty() || m_encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return QString::fromStdString(word);
    bool ok = false;
    const QByteArray bytes = convert(iconvName(m_encoding), "UTF-8", QByteArray::fromStdString(word), &ok);
    return ok ? QString::fromUtf8(bytes) : QString();
}

QString SpellChecker::userDictionaryPath() const
{
    return m_name.isEmpty() ? QString() : m_userFolder + u'/' + m_language + QStringLiteral(".user.dic");
}

QString SpellChecker::skipListPath() const
{
    return m_name.isEmpty() ? QString() : m_userFolder + u'/' + m_name + QStringLiteral("skiplist.dic");
}

bool SpellChecker::isSkipped(const QString &word) const
{
    return m_skip.contains(stripEnds(word.trimmed()).toLower());
}

QStringList SpellChecker::skipList() const
{
    return m_skipOrder;
}

// Writes one word per line and returns the words parsed from what writeLines() gives back, which
// can differ from those passed in. Throws AppError when no dictionary is loaded or the folder
// cannot be created.
QStringList SpellChecker::saveWords(SharedFile &file, QStringList words)
{
    const QString path = file.path();
    if (m_name.isEmpty() || path.isEmpty())
        throw AppError(tr("No dictionary is loaded."));
    words.removeAll(QString());
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw AppError(tr("Cannot create the folder %1.").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    QByteArray data;
    for (const QString &word : std::as_const(words))
        data += word.toUtf8() + "\r\n";
    return wordsOf(file.writeLines(data));
}

// Words another instance saved count here too, suggestions included.
void SpellChecker::takeUserWords(const QStringList &words)
{
    // Words are only added here: one that is missing from the given list still counts as correct
    // until a dictionary is loaded again.
    bool changed = false;
    for (const QString &word : words) {
        if (m_userWords.contains(word))
            continue;
        m_userWords.insert(word);
        m_userOrder << word;
        changed = true;
        if (m_hunspell) {
            bool ok = false;
            const std::string encoded = encode(word, &ok);
            if (ok)
                m_hunspell->add(encoded);
        }
    }
    if (changed) {
        m_cache.clear();
        emit wordsChanged();
    }
}

void SpellChecker::addToUserDictionary(const QString &word)
{
    const QString lower = stripEnds(word.trimmed()).toLower();
    if (lower.isEmpty() || m_userWords.contains(lower))
        return;
    // Memory is updated before the file, so the word counts at once and stays accepted if saving
    // fails.
    m_userWords.insert(lower);
    m_userOrder << lower;
    m_cache.clear();
    if (m_hunspell) {
        bool ok = false;
        const std::string encoded = encode(lower, &ok);
        if (ok)
            m_hunspell->add(encoded);
    }
    emit wordsChanged();
    try {
        const QStringList saved = saveWords(m_userFile, m_userOrder);
        // Must come before the assignment below: takeUserWords() appends new words to m_userOrder,
        // which would list them twice if it already held the saved list.
        takeUserWords(saved);
        // As saved: the next save's base, so that a word removed by hand elsewhere is not brought back.
        m_userOrder = saved;
    } catch (const AppError &e) {
        throw AppError(tr("\"%1\" counts as correct until Veltrano ends, but the user dictionary could "
                          "not be saved:\n%2").arg(lower, e.message()));
    }
}

void SpellChecker::addToSkipList(const QString &word)
{
    const QString lower = stripEnds(word.trimmed()).toLower();
    if (!lower.isEmpty() && !m_skip.contains(lower)) {
        m_skip.insert(lower);
        m_skipOrder << lower;
        m_cache.clear();
        emit wordsChanged();
    }
    bool changed = false;
    // Saves even when the word was skipped already, so a repeated call tries again after a failed
    // save. An AppError goes to the caller, and the word stays skipped in memory.
    const QStringList saved = saveWords(m_skipFile, m_skipOrder);
    for (const QString &skipped : saved) {
        if (!m_skip.contains(skipped)) {
            m_skip.insert(skipped);
            changed = true;
        }
    }
    m_skipOrder = saved;
    if (changed) {
        m_cache.clear();
        emit wordsChanged();
    }
}
