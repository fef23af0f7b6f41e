/*
 * Offers replacements for one misspelt word and puts the chosen one into the editor. showFor()
 * keeps the trimmed spaces, fills the word field and runs the search before the window appears;
 * from then on the handlers read the word back from that field. Modify and a double click both end
 * in replaceSelection(), which closes the window. Button and double-click handlers run through the
 * host's runGuarded(), so errors they throw are dealt with there.
 */
#include "spelling/Tspellform.h"

#include "base/Host.h"
#include "base/MainWindowLock.h"
#include "editing/Editor.h"
#include "spelling/SpellChecker.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Tspellform::Tspellform(Host *host, SpellChecker *checker)
    : QDialog(host->mainWindow()), m_host(host), m_checker(checker),
      m_lock(new MainWindowLock(this, host->mainWindow()))
{
    setObjectName(QStringLiteral("spellform"));
    setWindowTitle(QStringLiteral("spellform"));
    resize(420, 300);

    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    bsSkinLabel1 = new QLabel(tr("This word seems to be misspelled :"), this);
    bsSkinLabel1->setObjectName(QStringLiteral("bsSkinLabel1"));
    sword = new QLineEdit(this);
    sword->setObjectName(QStringLiteral("sword"));
    sword->setReadOnly(true);
    bsSkinLabel1->setBuddy(sword);
    auto *group = new QGroupBox(tr("Suggestions"), this);
    auto *groupLayout = new QVBoxLayout(group);
    sugbox = new QListWidget(group);
    sugbox->setObjectName(QStringLiteral("sugbox"));
    groupLayout->addWidget(sugbox);
    left->addWidget(bsSkinLabel1);
    left->addWidget(sword);
    left->addWidget(group, 1);
    layout->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    // Buttons stack in call order. Auto-default is off because a QDialog would otherwise let Enter
    // press one of them.
    auto addButton = [&](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        right->addWidget(button);
        return button;
    };
    bsSkinButton3 = addButton("bsSkinButton3", tr("Search for Suggestions"));
    modifybut = addButton("modifybut", tr("Modify"));
    modifybut->setEnabled(false);
    bsSkinButton1 = addButton("bsSkinButton1", tr("Add To Personal &Dictionary"));
    bsSkinButton2 = addButton("bsSkinButton2", tr("Add To &Skip List"));
    right->addStretch();
    bsSkinButton5 = addButton("bsSkinButton5", tr("Close"));
    layout->addLayout(right);

    // The inner lambdas copy the handler pointer, since they outlive this constructor's locals.
    auto guarded = [this](void (Tspellform::*handler)()) {
        return [this, handler] { m_host->runGuarded([this, handler] { (this->*handler)(); }); };
    };
    connect(bsSkinButton3, &QPushButton::clicked, this, guarded(&Tspellform::searchsug));
    connect(modifybut, &QPushButton::clicked, this, guarded(&Tspellform::modifybutClick));
    connect(bsSkinButton1, &QPushButton::clicked, this, guarded(&Tspellform::bsSkinButton1Click));
    connect(bsSkinButton2, &QPushButton::clicked, this, guarded(&Tspellform::bsSkinButton2Click));
    connect(bsSkinButton5, &QPushButton::clicked, this, guarded(&Tspellform::bsSkinButton5Click));
    connect(sugbox, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { m_host->runGuarded([this, item] { sugboxListBoxDblClick(item); }); });
    // Modify acts on the selected suggestion, so it is enabled exactly while there is one.
    connect(sugbox, &QListWidget::itemSelectionChanged, this,
            [this] { modifybut->setEnabled(!sugbox->selectedItems().isEmpty()); });
}

// For a selection of two spaces, "teh" and one space, lead is two spaces and trail is one, so
// choosing "the" inserts it with the same spacing. The word must be set before searchsug(), which
// reads it from the field.
void Tspellform::showFor(const QString &word, const QString &lead, const QString &trail)
{
    m_lead = lead;
    m_trail = trail;
    sword->setText(word);
    searchsug();
    show();
    raise();
    activateWindow();
}

void Tspellform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tspellform::FormShow()
{
    // move() wants the top left corner, so half the window is taken off the screen's centre: on a
    // 1920 x 1080 area at 0,0 the centre is 959,539, and a 420 x 300 window goes to 750,390.
    // Without a screen the window stays where it is.
    if (const QScreen *screen = m_host->mainWindow()->screen() ? m_host->mainWindow()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tspellform::searchsug()
{
    // Suggestions for a long word can take a moment.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList suggestions = m_checker->suggestions(sword->text());
    QGuiApplication::restoreOverrideCursor();
    // Clearing drops the selection too, which disables Modify until a new suggestion is picked.
    sugbox->clear();
    sugbox->addItems(suggestions);
}

void Tspellform::replaceSelection(const QString &suggestion)
{
    Editor &editor = m_host->editor();
    editor.InsertPlainText(m_lead + suggestion + m_trail);
    close();
}

void Tspellform::modifybutClick()
{
    const QList<QListWidgetItem *> selected = sugbox->selectedItems();
    if (!selected.isEmpty())
        replaceSelection(selected.first()->text());
}

void Tspellform::sugboxListBoxDblClick(QListWidgetItem *item)
{
    // A double click can leave its item unselected, and then nothing is inserted.
    if (item && item->isSelected())
        replaceSelection(item->text());
}

void Tspellform::bsSkinButton1Click()
{
    // The window stays open and the list is left as it was; the same goes for the skip list.
    m_checker->addToUserDictionary(sword->text());
}

void Tspellform::bsSkinButton2Click()
{
    m_checker->addToSkipList(sword->text());
}

void Tspellform::bsSkinButton5Click()
{
    close();
}
