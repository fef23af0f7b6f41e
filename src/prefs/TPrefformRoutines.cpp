// The dialog's routines between the settings store, the pages and the main window.

#include "prefs/TPrefform.h"

#include "base/AppError.h"
#include "base/Host.h"
#include "base/SpellControl.h"
#include "document/CodePage.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "prefs/AutoCorrect.h"
#include "prefs/ColorChooser.h"
#include "prefs/FileTypes.h"
#include "prefs/StepErrors.h"
#include "settings/IniView.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"
#include "settings/SpellDictionaries.h"

#include <Qsci/qscilexer.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>

namespace {

// The platform's character-set numbers of the "Unicode Language" entries.
constexpr int kCharSets[] = {178, 204, 136, 0, 161, 162};
constexpr int kAnsiEntry = 3;

const char *const kDefaultFont = "DejaVu Sans Mono";

} // namespace

void TPrefform::FormCreate()
{
    // A stored value that does not convert is reported, and every other step still runs: a later
    // Ok would otherwise write the defaults of what was never read (the correction pairs, the
    // highlighters' colours) over the user's.
    StepErrors errors;
    m_lastDictionary.clear();
    errors.run([this] { ReadGeneral(); });
    errors.run([this] { Readspell(); });
    errors.run([this] { Applyspell(); });
    errors.run([this] { ReadPub(); });
    errors.run([this] { ApplyGeneral(); });
    errors.run([this] { Readtypes(); });

    // From the last highlighter to the first, each language once, sorted without regard to case.
    m_highlighterList.clear();
    for (int i = Highlighters::Count - 1; i >= 0; --i) {
        const QString name = Highlighters::languageName(i);
        const bool known = std::any_of(m_highlighterList.cbegin(), m_highlighterList.cend(),
                                       [&](const auto &entry) { return entry.first == name; });
        if (!known)
            m_highlighterList.append({name, i});
    }
    std::sort(m_highlighterList.begin(), m_highlighterList.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    errors.run([this] { loadHighlighters(); });
    // The multi-language highlighter is built on the HTML one: HTML is already its default
    // language, outside every PHP and script block.
    highlighter->clear();
    for (const auto &entry : std::as_const(m_highlighterList))
        highlighter->addItem(entry.first);
    // The second entry is "General Multi-Highlighter", which has no attributes of its own.
    highlighter->removeItem(1);
    highlighter->setCurrentIndex(-1);
    fore->insertNone();
    back->insertNone();
    errors.run([this] { ReadAuto(); });
    errors.report();
}

void TPrefform::ReadGeneral()
{
    Settings settings = Settings::global();
    const QString font = settings.read(Values::FontName);
    int at = fontcombo->findText(font);
    if (at < 0) {
        fontcombo->insertItem(0, font);
        at = 0;
    }
    fontcombo->setCurrentIndex(at);
    if (settings.exists(Values::Unicode)) {
        const int entry = unilancombo->findText(settings.read(Values::Unicode));
        if (entry >= 0)
            unilancombo->setCurrentIndex(entry);
    } else {
        // Nothing chosen yet: 8-bit files that declare no character set are read as windows-1252,
        // the page most such files of the web are in.
        unilancombo->setCurrentIndex(kAnsiEntry);
    }
    sizeedit->setText(settings.read(Values::FontSize));
    // A colour that does not convert leaves its chooser on no entry, and SaveGeneral then keeps
    // the stored text until the user chooses one.
    StepErrors errors;
    for (const auto &entry : {std::pair{fontcolorcombo, &Values::FontColor}, std::pair{colorcombo, &Values::Color},
                              std::pair{guttercombo, &Values::GutterColor}}) {
        if (!errors.run([&] { entry.first->setColor(settings.color(*entry.second)); }))
            entry.first->setCurrentIndex(-1);
    }
    numberscheck->setChecked(settings.flag(Values::Numbers));
    bak->setChecked(settings.flag(Values::Bak));
    prevpath->setChecked(settings.flag(Values::PrevPath));
    pvir->setChecked(settings.flag(Values::Pvir));
    livephpcheck->setChecked(settings.flag(Values::CheckPhpWhileTyping));
    errors.report();
}

void TPrefform::ApplyGeneral()
{
    Settings settings = Settings::global();
    Editor &editor = m_host->editor();
    const QString family = settings.read(Values::FontName);
    QFont font(family.isEmpty() ? QLatin1String(kDefaultFont) : family);
    font.setStyleHint(QFont::Monospace);
    CodePage::setCurrent(CodePage::forCharSet(kCharSets[std::max(0, unilancombo->currentIndex())]));
    // Each value that converts is applied; one that does not leaves the editor's look as it is.
    StepErrors errors;
    int size = m_highlighters.lexer(Highlighters::MultiLanguage)->defaultFont().pointSize();
    errors.run([&] { size = std::max(1, settings.integer(Values::FontSize)); });
    font.setPointSize(size);
    const QPalette palette = editor.palette();
    QColor ink, paper, gutter;
    errors.run([&] { ink = resolveColor(settings.color(Values::FontColor), palette); });
    errors.run([&] { paper = resolveColor(settings.color(Values::Color), palette); });
    errors.run([&] { gutter = resolveColor(settings.color(Values::GutterColor), palette); });
    editor.setFont(font);
    editor.setMarginsFont(font);
    m_highlighters.setFont(font);
    if (paper.isValid()) {
        editor.setPaper(paper);
        m_highlighters.setPaper(paper);
    }
    if (ink.isValid())
        editor.setColor(ink);
    if (gutter.isValid())
        editor.setGutterColor(gutter);
    const bool numbers = settings.flag(Values::Numbers);
    editor.setMarginLineNumbers(0, numbers);
    if (numbers)
        editor.setMarginWidth(0, QStringLiteral("000000"));
    else
        editor.setMarginWidth(0, 0);
    // The editor takes the lexers' new looks only when its lexer is set again.
    editor.setLexer(editor.lexer());
    editor.setPvir(settings.flag(Values::Pvir));
    emit generalApplied(settings.flag(Values::Bak), settings.flag(Values::PrevPath));
    errors.report();
}

void TPrefform::SaveGeneral()
{
    Settings settings = Settings::global();
    settings.write(Values::FontName, fontcombo->currentText());
    settings.write(Values::FontSize, sizeedit->text());
    for (auto [chooser, def] : {std::pair{fontcolorcombo, &Values::FontColor}, std::pair{colorcombo, &Values::Color},
                                std::pair{guttercombo, &Values::GutterColor}}) {
        if (chooser->currentIndex() >= 0)
            settings.setColor(*def, chooser->color());
    }
    settings.setFlag(Values::Numbers, numberscheck->isChecked());
    settings.setFlag(Values::Pvir, pvir->isChecked());
    settings.setFlag(Values::CheckPhpWhileTyping, livephpcheck->isChecked());
    settings.setFlag(Values::Bak, bak->isChecked());
    settings.setFlag(Values::PrevPath, prevpath->isChecked());
    settings.write(Values::Unicode, unilancombo->currentText());
}

// The boxes are matched to the types by position, so m_typeBoxes needs one box for each entry of
// FileTypes::types(), in the same order.
void TPrefform::Readtypes()
{
    const QList<FileTypes::Type> &types = FileTypes::types();
    for (int i = 0; i < types.size(); ++i)
        m_typeBoxes[i]->setChecked(FileTypes::isDefault(types[i]));
}

void TPrefform::SaveTypes()
{
    // An unticked box changes nothing: the user's other choices for that type stay.
    QList<FileTypes::Type> chosen;
    const QList<FileTypes::Type> &types = FileTypes::types();
    for (int i = 0; i < types.size(); ++i) {
        // Types that are already the default are left out, so only newly ticked ones are passed
        // on.
        if (m_typeBoxes[i]->isChecked() && !FileTypes::isDefault(types[i]))
            chosen << types[i];
    }
    FileTypes::makeDefault(chosen);
}

void TPrefform::ReadPub()
{
    Settings settings = Settings::global();
    www->setText(settings.read(Values::PublishPath));
    local->setText(settings.read(Values::PublishUrl));
    timelimit->setText(settings.read(Values::PhpTimeLimit));
}

void TPrefform::SavePub()
{
    Settings settings = Settings::global();
    settings.write(Values::PublishPath, www->text());
    settings.write(Values::PublishUrl, local->text());
    // The text goes through a number, so "030" is stored as 30. Text that is no number would
    // become 0, which is why it must be checked before this runs.
    settings.write(Values::PhpTimeLimit, QString::number(timelimit->text().toInt()));
}

void TPrefform::ReadAuto()
{
    RegistryStore &store = RegistryStore::instance();
    const IniView ini(store, QLatin1String(Keys::Auto));
    AutoCorrectList &list = m_autoCorrect.list();
    StepErrors errors;
    errors.run([&] { list.load(ini); });
    fillPairs();
    chkEnabled->setChecked(list.enabled);
    chkIgnoreCase->setChecked(list.ignoreCase);
    chkMaintainCase->setChecked(list.maintainCase);
    chkCorrectOnMouseDown->setChecked(list.correctOnMouseDown);
    auto flag = [&](const ValueDef &def) {
        return ini.readBool(QLatin1String(def.name), QLatin1String(def.defaultText) == QLatin1String("1"));
    };
    chkPlaySound->setChecked(flag(Values::AutoPlaySound));
    rboFile->setChecked(flag(Values::AutoFile));
    rboBeep->setChecked(flag(Values::AutoBeep));
    edtFile->setText(ini.readString(QLatin1String(Values::AutoFileName.name),
                                    QLatin1String(Values::AutoFileName.defaultText)));
    chkPlaySoundClick();
    errors.report();
}

// Stores only the sound settings. The pairs and the four list options are not written here.
void TPrefform::saveauto()
{
    IniView ini(RegistryStore::instance(), QLatin1String(Keys::Auto));
    ini.writeBool(QLatin1String(Values::AutoPlaySound.name), chkPlaySound->isChecked());
    ini.writeBool(QLatin1String(Values::AutoFile.name), rboFile->isChecked());
    ini.writeBool(QLatin1String(Values::AutoBeep.name), rboBeep->isChecked());
    ini.writeString(QLatin1String(Values::AutoFileName.name), edtFile->text());
}

void TPrefform::Readspell()
{
    QStringList names;
    if (SpellControl *spell = m_host->service<SpellControl>()) {
        names = spell->dictionaryNames();
    } else {
        for (const SpellDictionary &d : SpellDictionaries::find(SpellDictionaries::folders(m_host->AppDir())))
            names << d.name;
    }
    diccombo->clear();
    diccombo->addItems(names);
    diccombo->setEnabled(!names.isEmpty());
    if (names.isEmpty())
        diccombo->setPlaceholderText(tr("(no dictionary found)"));
    Settings settings = Settings::global();
    // With no stored choice, the one the spell checker started with (the user's language).
    const QString stored = settings.read(Values::SpellDic);
    int at = names.indexOf(stored);
    if (at < 0) {
        const SpellControl *spell = m_host->service<SpellControl>();
        at = names.indexOf(spell ? spell->loadedDictionary()
                                 : SpellDictionaries::choose(SpellDictionaries::find(SpellDictionaries::folders(m_host->AppDir())), stored));
    }
    diccombo->setCurrentIndex(names.isEmpty() ? -1 : std::max(at, 0));
    autdic->setChecked(settings.flag(Values::SpellAutomatic));
}

void TPrefform::savespell()
{
    Settings settings = Settings::global();
    // With no dictionary to choose from, the stored choice stays for when one is installed.
    if (diccombo->currentIndex() >= 0)
        settings.write(Values::SpellDic, diccombo->currentText());
    settings.setFlag(Values::SpellAutomatic, autdic->isChecked());
}

void TPrefform::Applyspell()
{
    SpellControl *spell = m_host->service<SpellControl>();
    if (!spell)
        return;
    const QString name = diccombo->currentText();
    // The dictionary is loaded only when the name is one the service knows and differs from the
    // last one loaded, so repeated calls do not load it again.
    if (!name.isEmpty() && spell->dictionaryNames().contains(name) && name != m_lastDictionary) {
        spell->loadDictionary(name);
        // Set only after loading returns, so a load that throws is tried again the next time.
        m_lastDictionary = name;
    }
    spell->setCheckWhileTyping(autdic->isChecked());
}

void TPrefform::loadHighlighters()
{
    Settings settings = Settings::global();
    StepErrors errors;
    m_unreadAttributes.clear();
    for (int h = 0; h < Highlighters::Count; ++h) {
        const QString key = Highlighters::settingsKey(h);
        if (key.isEmpty())
            continue;
        const QByteArray keyText = key.toLatin1();
        for (const HighlighterAttribute &a : m_highlighters.attributes(h)) {
            const Settings::AttributeStyle stored = settings.attribute(keyText.constData(), a.name);
            if (!stored.unreadable.isEmpty()) {
                // Kept as stored: saveHighlighters leaves it until the user sets the attribute.
                m_unreadAttributes.insert({h, a.name});
                for (const QString &text : stored.unreadable)
                    errors.add(QStringLiteral("'%1' is not a valid integer value").arg(text), true);
            }
            if (!stored.foreground && !stored.background && !stored.style)
                continue;
            m_highlighters.setAttribute(h, a.name, stored.foreground.value_or(a.foreground),
                                        stored.background.value_or(a.background), stored.style.value_or(a.style));
        }
    }
    errors.report();
}

void TPrefform::saveHighlighters()
{
    Settings settings = Settings::global();
    for (int h = 0; h < Highlighters::Count; ++h) {
        const QString key = Highlighters::settingsKey(h);
        if (key.isEmpty())
            continue;
        const QByteArray keyText = key.toLatin1();
        for (const HighlighterAttribute &a : m_highlighters.attributes(h)) {
            if (!m_unreadAttributes.contains({h, a.name}))
                settings.setAttribute(keyText.constData(), a.name, a.background, a.foreground, a.style);
        }
    }
}
