/*
 * Switches the interface language at run time by rewriting the texts of live widgets. A switch
 * loads and installs a translator, builds a map from translated text back to English, then walks
 * the windows in controlledWindows(). Each text handled leaves its English source and its shown
 * form as dynamic properties on the object, so the next switch starts from English again. The map
 * of the language being left goes along for texts the program set in the meantime. The constructor
 * must run before any lookup, since it registers the resource that lists contexts and sources.
 */
#include "app/InterfaceLanguage.h"

#include "app/TForm1.h"
#include "base/Host.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>
#include <QToolTip>
#include <QHelpEvent>

#include <utility>
#include <QXmlStreamReader>

// Outside any namespace, as Q_INIT_RESOURCE requires; the resource lives in a static library, so
// nothing would pull it in otherwise.
static void initLanguageResource()
{
    Q_INIT_RESOURCE(InterfaceLanguage);
}

namespace {

const char *const kBuiltIn = "English";
const char *const kSourcePrefix = "veltranoSource.";
const char *const kShownPrefix = "veltranoShown.";

// The classes whose texts belong to windows without a translation controller.
const QStringList kUncontrolledContexts = {"Tadviceform", "Tclipform", "Toutput", "Ttidyform"};

// Every class that has texts to translate, as the translations list them: a command registered
// by a subsystem's window (the Help menu's "Veltrano Help") has its text in that window's class.
const QStringList &knownContexts()
{
    // Read once, on the first call, and kept for the run. A resource that cannot be opened leaves
    // the list empty for good, so initLanguageResource() has to come first.
    static const QStringList contexts = [] {
        QStringList names;
        QFile file(QStringLiteral(":/veltrano/i18n/sources.ts"));
        if (!file.open(QIODevice::ReadOnly))
            return names;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            // readNextStartElement() also returns false at an end tag, so the loop runs on to
            // atEnd() instead of stopping at the first false. Names keep their order in the
            // resource, which becomes the order of lookup.
            if (xml.readNextStartElement() && xml.name() == QLatin1String("name")) {
                const QString name = xml.readElementText();
                if (!kUncontrolledContexts.contains(name) && !names.contains(name))
                    names << name;
            }
        }
        return names;
    }();
    return contexts;
}

// The snippet menus of the main window: their items are the names of tags, functions and
// statements, the same in every language.
const QStringList kSnippetMenus = {"HTML", "PHP", "MySQL"};

// Climbs from the widgets the action was added to, so an item in a submenu of "HTML" is found
// through the submenu's parents. One match is enough, even if the action also sits on a tool bar.
// An action not yet placed in a menu gives false.
bool inSnippetMenu(const QAction *action)
{
    for (QObject *o : action->associatedObjects()) {
        for (auto *w = qobject_cast<QWidget *>(o); w; w = w->parentWidget()) {
            if (qobject_cast<QMenu *>(w) && kSnippetMenus.contains(w->objectName()))
                return true;
        }
    }
    return false;
}

// The window an object's texts belong to: pop-up menus belong to the window they drop from.
QWidget *owningWindow(QObject *object)
{
    // Qt counts a QMenu as a window, so menus are passed over explicitly; otherwise a menu would
    // be returned as the owner of its own items.
    for (QObject *o = object; o; o = o->parent()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w->isWindow() && !qobject_cast<QMenu *>(w))
            return w;
    }
    return nullptr;
}

// Tests "object.property" against the patterns: the text of file1 gives "file1.text", which
// "file1.*" matches.
bool ignored(const QList<QRegularExpression> &patterns, const QString &object, const char *property)
{
    const QString key = object + QLatin1Char('.') + QLatin1String(property);
    for (const QRegularExpression &p : patterns) {
        if (p.match(key).hasMatch())
            return true;
    }
    return false;
}

} // namespace

InterfaceLanguage::InterfaceLanguage(Host *host)
    : QObject(host->mainWindow()), m_host(host)
{
    setObjectName(QStringLiteral("LanguageManager"));
    initLanguageResource();
}

// Accepts English or text already in the current language: m_reverse leads a translated text back
// to its source, and a text it does not hold is taken as English. The first context with a
// non-empty translation wins.
QString InterfaceLanguage::translated(const QString &text) const
{
    if (!m_translator || text.isEmpty())
        return text;
    const QString source = m_reverse.value(text, text);
    const QByteArray key = source.toUtf8();
    for (const QString &context : knownContexts()) {
        const QString t = m_translator->translate(context.toLatin1().constData(), key.constData());
        if (!t.isEmpty())
            return t;
    }
    return text;
}

bool InterfaceLanguage::eventFilter(QObject *watched, QEvent *event)
{
    // exchangeTexts() installs this filter on tool buttons, which the cast to QWidget relies on.
    // Returning true stops Qt from showing the button's own hint as well; a hint that needs no
    // change takes the normal way.
    if (event->type() == QEvent::ToolTip && m_translator) {
        auto *button = static_cast<QWidget *>(watched);
        const QString hint = translated(button->toolTip());
        if (hint != button->toolTip()) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), hint, button);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Asks the translator for the sources in the resource, under the context name read before them,
// and stores the answer as the key. Where two sources share one translation, the later one wins.
QHash<QString, QString> InterfaceLanguage::reverseOf(const QTranslator *translator) const
{
    QHash<QString, QString> reverse;
    if (!translator)
        return reverse;
    QFile file(QStringLiteral(":/veltrano/i18n/sources.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return reverse;
    QXmlStreamReader xml(&file);
    QByteArray context;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText().toUtf8();
        } else if (xml.name() == QLatin1String("source")) {
            const QString source = xml.readElementText();
            const QString translated = translator->translate(context.constData(), source.toUtf8().constData());
            if (!translated.isEmpty())
                reverse.insert(translated, source);
        }
    }
    return reverse;
}

InterfaceLanguage::~InterfaceLanguage()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator);
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator);
}

// Compared with the exact class name of a window, so a subclass needs an entry of its own.
const QStringList &InterfaceLanguage::controlledWindows()
{
    static const QStringList windows = {
        "TForm1", "TAboutForm", "TConfirmReplaceDialog", "TFifform", "Thcform", "Tmacrosform", "Tmanualform",
        "TPrefform", "Tprintform", "TRunfirstform", "Tspellform", "Ttableform", "Ttidyadv", "TToolForm",
        "Tupdateit", "Twtdform",
    };
    return windows;
}

QStringList InterfaceLanguage::ignoreList(const QString &windowClass)
{
    QStringList patterns = {"*.*Font.Name", "*.category", "*.IniStrings", "*.SkinDataName",
                            "filedir.*", "filedrive.*", "filefile.*"};
    if (windowClass == QLatin1String("TForm1"))
        patterns << "*.scheme*" << "scpParams*" << "spell.*" << "SynCompletionProposal*"
                 // The recent files, the caption and the status texts are data, not interface.
                 << "file1.*" << "file2.*" << "file3.*" << "file4.*" << "Form1.windowTitle"
                 << "bsSkinStatusPanel*";
    if (windowClass != QLatin1String("TForm1") && windowClass != QLatin1String("TPrefform"))
        patterns << "*.name";
    return patterns;
}

QList<InterfaceLanguage::Found> InterfaceLanguage::found() const
{
    QList<Found> languages;
    const QDir folder(m_host->AppDir() + QStringLiteral("/translations"));
    // The folder is read on each call, so a file added while the program runs is found; sorting by
    // file name fixes the order of the languages.
    const QStringList files = folder.entryList({QStringLiteral("veltrano_*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        // Drops the 9 characters of "veltrano_" and the 3 of ".qm": "veltrano_fr.qm" has 14, so 14
        // - 9 - 3 = 2 characters remain, "fr".
        const QString code = file.mid(9, file.size() - 9 - 3);
        const QLocale locale(code);
        // QLocale falls back to C for a code it does not know, so such a file is left out.
        if (locale.language() == QLocale::C)
            continue;
        QString name = locale.nativeLanguageName();
        if (!name.isEmpty())
            name[0] = name.at(0).toUpper();
        languages.push_back({name, QLocale::languageToString(locale.language()), code, folder.filePath(file)});
    }
    return languages;
}

QStringList InterfaceLanguage::languages() const
{
    QStringList names{QString::fromLatin1(kBuiltIn)};
    for (const Found &f : found())
        names << f.name;
    return names;
}

// Menu texts can carry a mnemonic mark, so "&Français" is compared as "Français"; a null item
// gives false.
bool InterfaceLanguage::languagemenuClick(QAction *item)
{
    return item && languagemenuClick(QString(item->text()).remove(QLatin1Char('&')));
}

bool InterfaceLanguage::languagemenuClick(const QString &caption)
{
    if (caption.compare(QLatin1String(kBuiltIn), Qt::CaseInsensitive) == 0
        || caption.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0) {
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator);
            delete m_translator;
            m_translator = nullptr;
        }
        if (m_qtTranslator) {
            QCoreApplication::removeTranslator(m_qtTranslator);
            delete m_qtTranslator;
            m_qtTranslator = nullptr;
        }
        m_current = QString::fromLatin1(kBuiltIn);
        // m_reverse is emptied because English texts need no way back, while the old map still
        // serves exchangeTexts() for what is on screen. m_translator must already be null here, as
        // that is how exchangeTexts() knows to restore English.
        const QHash<QString, QString> previous = std::exchange(m_reverse, {});
        exchangeTexts(previous);
        return true;
    }
    for (const Found &f : found()) {
        if (caption.compare(f.name, Qt::CaseInsensitive) != 0 && caption.compare(f.englishName, Qt::CaseInsensitive) != 0
            && caption.compare(f.code, Qt::CaseInsensitive) != 0)
            continue;
        // Loaded before the old translator is removed, so a file that fails to load leaves the
        // current language as it was.
        auto *translator = new QTranslator(this);
        if (!translator->load(f.file)) {
            delete translator;
            return false;
        }
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator);
            delete m_translator;
        }
        m_translator = translator;
        QCoreApplication::installTranslator(m_translator);
        // Qt's own texts (the buttons of message boxes, the file dialogs) when the system has them.
        if (m_qtTranslator) {
            QCoreApplication::removeTranslator(m_qtTranslator);
            delete m_qtTranslator;
            m_qtTranslator = nullptr;
        }
        auto *qt = new QTranslator(this);
        if (qt->load(QLocale(f.code), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            m_qtTranslator = qt;
            QCoreApplication::installTranslator(m_qtTranslator);
        } else {
            delete qt;
        }
        m_current = f.name;
        // The new map is built from the translator just installed, and the old one is handed on,
        // since the texts on screen are still in the language being left.
        const QHash<QString, QString> previous = std::exchange(m_reverse, reverseOf(m_translator));
        exchangeTexts(previous);
        return true;
    }
    return false;
}

void InterfaceLanguage::exchangeTexts(const QHash<QString, QString> &previous)
{
    // The snippet menus' items keep their texts, told by the menu they are in: every item is
    // placed first, also those waiting for their menu's first opening.
    if (const auto *form = qobject_cast<const TForm1 *>(m_host->mainWindow()))
        form->completeMenus();
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows << w;
    for (QWidget *w : m_host->mainWindow()->findChildren<QWidget *>()) {
        if (w->isWindow() && !windows.contains(w))
            windows << w;
    }
    // Pop-up menus are skipped here because their texts are handled with the window that owns
    // them.
    for (QWidget *window : windows) {
        if (!qobject_cast<QMenu *>(window) && controlledWindows().contains(QLatin1String(window->metaObject()->className())))
            exchangeTexts(window, previous);
    }
}

void InterfaceLanguage::exchangeTexts(QWidget *window, const QHash<QString, QString> &previous)
{
    QList<QRegularExpression> patterns;
    for (const QString &p : ignoreList(QLatin1String(window->metaObject()->className())))
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                       QRegularExpression::CaseInsensitiveOption);

    QList<QObject *> objects{window};
    // findChildren() also reaches dialogs parented to the main window; the owner test leaves them
    // to their own pass, with their own ignore list.
    for (QObject *o : window->findChildren<QObject *>()) {
        if (owningWindow(o) == window)
            objects << o;
    }
    // The classes whose tr() made the texts: the window's own, its parts', and the subsystems'
    // entry objects living beside it.
    QStringList contexts;
    QSet<QString> seen;
    for (QObject *o : objects) {
        // tr() in a base class uses that class's name as context, so the superclasses count too.
        for (const QMetaObject *m = o->metaObject(); m; m = m->superClass()) {
            const QString name = QLatin1String(m->className());
            if (!seen.contains(name)) {
                seen.insert(name);
                contexts << name;
            }
        }
    }
    // These come last, so they serve only where the classes found in the window have no
    // translation for a text.
    for (const QString &name : knownContexts()) {
        if (!seen.contains(name)) {
            seen.insert(name);
            contexts << name;
        }
    }
    const bool english = !m_translator;
    auto translate = [&](const QString &source) {
        if (english || source.isEmpty())
            return source;
        const QByteArray key = source.toUtf8();
        for (const QString &context : contexts) {
            const QString t = m_translator->translate(context.toLatin1().constData(), key.constData());
            if (!t.isEmpty())
                return t;
        }
        return source;
    };
    auto exchange = [&](QObject *o, const char *property) {
        if (ignored(patterns, o->objectName(), property))
            return;
        const QString currentText = o->property(property).toString();
        const QByteArray sourceKey = QByteArray(kSourcePrefix) + property;
        const QByteArray shownKey = QByteArray(kShownPrefix) + property;
        // A text the program changed since the last exchange is its new source; made in the
        // language that is being left, it is traced back to its English text.
        const QVariant shown = o->property(shownKey.constData());
        // Suppose "Open" is "Ouvrir" in French. The first switch has no stored text, so "Open" is
        // the source and "Ouvrir" is recorded as shown. On the next switch the text still equals
        // the shown one, so the stored "Open" is used. Had the program set "Fermer" in between,
        // the two would differ and previous would lead "Fermer" back to "Close". A text missing
        // from previous becomes its own source.
        const QString source = shown.isValid() && shown.toString() == currentText
            ? o->property(sourceKey.constData()).toString()
            : previous.value(currentText, currentText);
        const QString next = translate(source);
        // Both are stored even when the text stays the same, so the next switch can tell whether
        // the program has changed it.
        o->setProperty(sourceKey.constData(), source);
        o->setProperty(shownKey.constData(), next);
        if (next != currentText)
            o->setProperty(property, next);
    };

    for (QObject *o : objects) {
        if (auto *action = qobject_cast<QAction *>(o)) {
            // An action that opens a menu is left out because its text is the menu's title, which
            // is exchanged on the QMenu itself below.
            if (!action->isSeparator() && !action->menu() && !inSnippetMenu(action))
                exchange(action, "text");
            continue;
        }
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        if (w == window)
            exchange(w, "windowTitle");
        if (auto *menu = qobject_cast<QMenu *>(w))
            exchange(menu, "title");
        auto *toolButton = qobject_cast<QToolButton *>(w);
        // A tool button with a default action takes its text from that action, which is exchanged
        // as an object of its own.
        if (qobject_cast<QAbstractButton *>(w) && !(toolButton && toolButton->defaultAction()))
            exchange(w, "text");
        if (qobject_cast<QLabel *>(w))
            exchange(w, "text");
        if (qobject_cast<QGroupBox *>(w))
            exchange(w, "title");
        if (qobject_cast<QLineEdit *>(w))
            exchange(w, "placeholderText");
        // An empty hint is normally skipped, but one exchanged before and cleared since still goes
        // through, so that its stored texts are renewed.
        if (!w->toolTip().isEmpty() || w->property(QByteArray(kSourcePrefix) + "toolTip").isValid())
            exchange(w, "toolTip");
        // A tool button puts its English hint back whenever its command changes state: its hint
        // is translated as it is shown.
        if (toolButton && toolButton->defaultAction() && !toolButton->property("veltranoHintWatched").toBool()) {
            toolButton->setProperty("veltranoHintWatched", true);
            toolButton->installEventFilter(this);
        }
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                QWidget *page = tabs->widget(i);
                // Tab captions belong to the QTabWidget by index, so their source and shown texts
                // are kept on the page, where they stay right if tabs are moved. The choice of
                // source follows the same rule as in exchange(), but the ignore patterns are not
                // consulted.
                const QVariant source = page->property("veltranoSource.tab");
                const QVariant shown = page->property("veltranoShown.tab");
                const QString text = tabs->tabText(i);
                const QString from = shown.isValid() && shown.toString() == text ? source.toString()
                                                                                 : previous.value(text, text);
                const QString next = translate(from);
                page->setProperty("veltranoSource.tab", from);
                page->setProperty("veltranoShown.tab", next);
                if (next != text)
                    tabs->setTabText(i, next);
            }
        }
    }
}
