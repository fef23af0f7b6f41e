/*
 * Ties the spell checker and the underliner to the host's actions, ticks, context menu and
 * settings. Settings are read in a create step, which only records the wanted dictionary in
 * m_pending; loading starts after the main window's first Show event if checking while typing is
 * on, otherwise when the Check Spell command needs it. Menu and popup handlers keep no word
 * between calls: they look it up again at the caret through the underliner. A finished load or an
 * added word invalidates the underliner's line records and wakes the tick, which repaints the
 * underlines.
 */
#include "spelling/SpellCommands.h"

#include "base/AppError.h"
#include "base/Host.h"
#include "base/SkinMessage.h"
#include "editing/Editor.h"
#include "settings/SettingsKeys.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellUnderliner.h"
#include "spelling/Tspellform.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTimer>

namespace {
}

SpellCommands::SpellCommands(Host *host)
    : QObject(host->mainWindow()), m_host(host)
{
    setObjectName(QStringLiteral("spell"));
    m_checker = new SpellChecker(this);
    m_underliner = new SpellUnderliner(&host->editor(), m_checker, this);
    createPopup();

    host->registerAction(QStringLiteral("CheckSpell1"), tr("&Check Spell"), QKeySequence(), QStringLiteral("Tools"),
                         [this] { CheckSpell1Click(); });
    host->registerCreateStep(CreateStep::SpellFolder, [this] { readSettings(); });
    // Lines in view left unchecked when the step's time ran out are checked on the next tick.
    host->registerTick([this] {
        if (m_underliner->step())
            m_host->wakeTick();
    });
    host->registerEditorMenuChoice([this](const QPoint &pos) { return chooseMenu(pos); });
    host->provide<SpellControl>(this);

    // Connected before the wakeTick slots below: Qt runs slots in connection order, so the line
    // records are already reset when the tick is woken. Without the reset, unchanged lines would
    // keep their old underlines.
    connect(m_checker, &SpellChecker::dictionaryLoaded, m_underliner, &SpellUnderliner::invalidateAll);
    connect(m_checker, &SpellChecker::wordsChanged, m_underliner, &SpellUnderliner::invalidateAll);
    // The dictionary loads beside the event loop: its end is no input, yet the lines in view wait.
    connect(m_checker, &SpellChecker::dictionaryLoaded, this, [this] { m_host->wakeTick(); });
    connect(m_checker, &SpellChecker::wordsChanged, this, [this] { m_host->wakeTick(); });
    connect(m_checker, &SpellChecker::loadFailed, this,
            [this](const QString &message) { m_host->bsSkinMessage1().error(message); });
    // Loading waits for the main window to show.
    host->mainWindow()->installEventFilter(this);
}

void SpellCommands::createTspellform()
{
    m_spellform = new Tspellform(m_host, m_checker);
}

// The submenu starts with three fixed actions: Add To Dictionary, a separator and the disabled
// placeholder. spellpopPopup relies on that number and on their coming first, so a change here
// must be matched there.
void SpellCommands::createPopup()
{
    m_spellpop = new QMenu(&m_host->editor());
    m_spellpop->setObjectName(QStringLiteral("spellpop"));
    m_suggestions = m_spellpop->addMenu(tr("&Suggestions"));
    m_suggestions->setObjectName(QStringLiteral("Suggestions1"));
    m_addToDictionary = m_suggestions->addAction(tr("Add To Dictionary"));
    m_addToDictionary->setObjectName(QStringLiteral("piAddToDictionary"));
    m_suggestions->addSeparator();
    m_noSuggestions = m_suggestions->addAction(tr("(No Suggestions)"));
    m_noSuggestions->setObjectName(QStringLiteral("piNoSuggestions"));
    m_noSuggestions->setEnabled(false);
    connect(m_addToDictionary, &QAction::triggered, this,
            [this] { m_host->runGuarded([this] { piAddToDictionaryClick(); }); });
    connect(m_spellpop, &QMenu::aboutToShow, this, [this] { m_host->runGuarded([this] { spellpopPopup(); }); });
}

void SpellCommands::readSettings()
{
    // The folders come first, since startDictionary chooses from the dictionaries they yield.
    m_checker->setFolders(SpellDictionaries::folders(m_host->AppDir()), m_host->userDataDir() + QStringLiteral("/spell"));
    const Settings settings = Settings::global();
    m_pending = startDictionary(settings.read(Values::SpellDic));
    m_underliner->setEnabled(settings.flag(Values::SpellAutomatic));
}

QString SpellCommands::startDictionary(const QString &stored) const
{
    return SpellDictionaries::choose(m_checker->dictionaries(), stored);
}

bool SpellCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Show arrives again after a minimise or hide, so m_shown and the filter's removal limit this
    // to the first one. m_shown also holds back loadIfChecking until then.
    if (watched == m_host->mainWindow() && event->type() == QEvent::Show && !m_shown) {
        m_shown = true;
        watched->removeEventFilter(this);
        // Once the window is on screen and the file it opens is read (a dictionary loaded beside
        // the read would add its size to the peak memory of opening a large file); the load runs
        // beside the event loop.
        QTimer::singleShot(0, this, [this] { loadIfChecking(); });
    }
    return QObject::eventFilter(watched, event);
}

QStringList SpellCommands::dictionaryNames() const
{
    return m_checker->dictionaryNames();
}

// An unlisted name leaves the earlier choice in place. With checking off, the new name is just
// remembered, and ensureLoaded loads it when the command runs.
void SpellCommands::loadDictionary(const QString &name)
{
    if (!SpellDictionaries::byName(m_checker->dictionaries(), name))
        return;
    m_pending = name;
    loadIfChecking();
}

void SpellCommands::loadIfChecking()
{
    // Without checking while typing only the Check Spelling command needs the dictionary, and it
    // loads it then (ensureLoaded); held from the start it would cost its megabytes for nothing.
    if (m_shown && m_underliner->isEnabled() && !m_pending.isEmpty())
        m_checker->load(m_pending);
}

QString SpellCommands::loadedDictionary() const
{
    const QString name = m_checker->dictionaryName();
    // Until a first load starts the checker has no name to give, so the wanted one is reported.
    return name.isEmpty() ? m_pending : name;
}

void SpellCommands::setCheckWhileTyping(bool on)
{
    m_underliner->setEnabled(on);
    loadIfChecking();
    m_host->wakeTick();
}

void SpellCommands::ensureLoaded()
{
    if (!m_checker->isLoading() && m_checker->dictionaryName() != m_pending && !m_pending.isEmpty())
        m_checker->load(m_pending);
    // Blocks the caller until the load ends. It returns after a failed load too, so the result has
    // to be tested afterwards.
    m_checker->waitLoaded();
    if (!m_checker->isLoaded())
        throw AppError(tr("No spelling dictionary is loaded. Install a Hunspell dictionary (such as the "
                          "package hunspell-en-us) or choose one in the preferences."));
}

void SpellCommands::CheckSpell1Click()
{
    Editor &editor = m_host->editor();
    SkinMessage &message = m_host->bsSkinMessage1();
    if (!editor.hasSelectedText()) {
        message.error(tr("No selection available"));
        return;
    }
    // One space at each end is set aside and handed to the window with the word: " teh " gives
    // lead " ", word "teh" and trail " ". A second space stays in the word and is refused below as
    // more than one word.
    QString word = editor.selectedText();
    QString lead, trail;
    if (word.startsWith(u' ')) {
        lead = QStringLiteral(" ");
        word.remove(0, 1);
    }
    if (word.endsWith(u' ')) {
        trail = QStringLiteral(" ");
        word.chop(1);
    }
    // Must precede the tests below: isWordChar depends on the language, so "l'eau" is one word in
    // English but is refused with a French dictionary, and check() accepts everything while
    // nothing is loaded.
    ensureLoaded();
    for (char32_t c : word.toUcs4()) {
        if (!m_checker->isWordChar(c)) {
            message.error(tr("Please select ONE word"));
            return;
        }
    }
    if (m_checker->check(word)) {
        message.information(tr("Spell check complete"));
        return;
    }
    // The QPointer turns null when the window is destroyed, so a new one is made on the next use.
    if (!m_spellform)
        createTspellform();
    m_spellform->showFor(word, lead, trail);
}

// Returns null to decline, leaving the click to the editor's own menu. That happens while checking
// is off or the dictionary is still loading, and for code or correct words.
QMenu *SpellCommands::chooseMenu(const QPoint &pos)
{
    if (!m_underliner->isEnabled() || !m_checker->isLoaded())
        return nullptr;
    Editor &editor = m_host->editor();
    // A right click outside the selection puts the caret where it was, as the word it names is
    // the one the popup acts on.
    const qint64 clicked = editor.positionFromPoint(pos);
    if (clicked >= 0) {
        const qint64 from = editor.selectionStartPosition();
        const qint64 to = editor.selectionEndPosition();
        // The selection's end is exclusive: with 10 to 15 selected, a click at 12 keeps the
        // selection, while one at 15 moves the caret there.
        if (clicked < from || clicked >= to || from == to)
            editor.setEmptySelection(clicked);
    }
    // wordAt also finds words outside prose, with prose unset; testing it keeps the popup to words
    // that the underlining checks.
    const SpellWord word = m_underliner->wordAt(editor.caretPosition());
    if (!word.isValid() || !word.prose || m_checker->check(word.text))
        return nullptr;
    return m_spellpop;
}

void SpellCommands::spellpopPopup()
{
    Editor &editor = m_host->editor();
    const SpellWord word = m_underliner->wordAt(editor.caretPosition());
    m_suggestions->menuAction()->setVisible(word.isValid() && !m_checker->check(word.text));
    // Drops the suggestions of the previous opening from the back, down to the three fixed
    // actions. removeAction only detaches an action, so it is deleted as well or the menu would go
    // on owning it.
    while (m_suggestions->actions().size() > 3) {
        QAction *entry = m_suggestions->actions().constLast();
        m_suggestions->removeAction(entry);
        entry->deleteLater();
    }
    if (word.isValid()) {
        for (const QString &suggestion : m_checker->suggestions(word.text)) {
            if (suggestion == word.text)
                continue;
            // The word itself rides in the entry's data: the caption doubles "&" for the menu.
            QAction *entry = m_suggestions->addAction(QString(suggestion).replace(u'&', QLatin1String("&&")));
            entry->setData(suggestion);
            connect(entry, &QAction::triggered, this,
                    [this, entry] { m_host->runGuarded([this, entry] { SuggestionOnClick(entry); }); });
        }
    }
    // Still three means nothing was added, either for want of suggestions or because the sole one
    // equalled the word.
    m_noSuggestions->setVisible(m_suggestions->actions().size() == 3);
}

void SpellCommands::SuggestionOnClick(QAction *entry)
{
    Editor &editor = m_host->editor();
    const SpellWord word = m_underliner->wordAt(editor.caretPosition());
    if (!word.isValid())
        return;
    // The word's range excludes quotes and hyphens at its ends, so replacing teh in 'teh' keeps
    // both quotes.
    editor.selectPositions(word.start, word.end);
    editor.InsertPlainText(entry->data().toString());
}

void SpellCommands::piAddToDictionaryClick()
{
    Editor &editor = m_host->editor();
    const SpellWord word = m_underliner->wordAt(editor.caretPosition());
    // The checker's wordsChanged signal then clears the underlines of this word wherever it
    // appears in view. A failed save throws from here, though the word already counts as correct.
    if (word.isValid())
        m_checker->addToUserDictionary(word.text);
}
