#pragma once

#include <QDialog>

class Host;
class MainWindowLock;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class SpellChecker;

// The spelling window of Check Spell: the misspelt word, its suggestions, Modify, and adding the
// word to the user dictionary or to the skip list. The main window is disabled while it shows.
class Tspellform : public QDialog
{
    Q_OBJECT

public:
    Tspellform(Host *host, SpellChecker *checker);

    // Shows the window for a word selected in the editor; lead and trail are the spaces Check
    // Spell trimmed from the selection, which Modify puts back around the suggestion.
    void showFor(const QString &word, const QString &lead, const QString &trail);

    void FormShow();
    void searchsug();
    void modifybutClick();
    void sugboxListBoxDblClick(QListWidgetItem *item);
    void bsSkinButton1Click();
    void bsSkinButton2Click();
    void bsSkinButton5Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void replaceSelection(const QString &suggestion);

    Host *m_host;
    SpellChecker *m_checker;
    MainWindowLock *m_lock;
    QString m_lead;
    QString m_trail;
    QLabel *bsSkinLabel1;
    QLineEdit *sword;
    QListWidget *sugbox;
    QPushButton *bsSkinButton3, *modifybut, *bsSkinButton1, *bsSkinButton2, *bsSkinButton5;
};
