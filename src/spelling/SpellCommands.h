#pragma once

#include "base/SpellControl.h"
#include "spelling/Tspellform.h"

#include <QObject>
#include <QPointer>

class Host;
class QAction;
class QMenu;
class QPoint;
class SpellChecker;
class SpellUnderliner;

// The spelling subsystem: Tools > "&Check Spell" with its window, the underlining of misspelt
// words while automatic checking is on, and the spelling popup `spellpop` that a right click on
// an underlined word opens instead of the editor's own menu. It offers SpellControl to the
// preferences. The dictionary named by "Dic" is loaded once the main window shows, so that
// loading it never delays the start.
class SpellCommands : public QObject, public SpellControl
{
    Q_OBJECT

public:
    explicit SpellCommands(Host *host);

    void createTspellform();
    Tspellform *spellform() const { return m_spellform; }
    SpellChecker &checker() { return *m_checker; }
    SpellUnderliner &underliner() { return *m_underliner; }
    QMenu *spellpop() const { return m_spellpop; }

    void CheckSpell1Click();
    void spellpopPopup();
    void SuggestionOnClick(QAction *entry);
    void piAddToDictionaryClick();

    // SpellControl.
    QStringList dictionaryNames() const override;
    void loadDictionary(const QString &name) override;
    QString loadedDictionary() const override;
    void setCheckWhileTyping(bool on) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPopup();
    void readSettings();
    QString startDictionary(const QString &stored) const;
    QMenu *chooseMenu(const QPoint &pos);
    // Makes sure the wanted dictionary is loaded before a command needs it.
    void ensureLoaded();
    void loadIfChecking();

    Host *m_host;
    SpellChecker *m_checker;
    SpellUnderliner *m_underliner;
    QPointer<Tspellform> m_spellform;
    QMenu *m_spellpop = nullptr;
    QMenu *m_suggestions = nullptr;
    QAction *m_addToDictionary = nullptr;
    QAction *m_noSuggestions = nullptr;
    // The dictionary to load once the main window shows.
    QString m_pending;
    bool m_shown = false;
};
