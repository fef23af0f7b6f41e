/*
 * Ties the preferences to the main window: it attaches auto-correction to the editor, registers
 * the menu actions and the tool button, and creates the dialog in a later, separate step. The
 * constructor makes the AutoCorrect object that the dialog and the Auto Correct action then share,
 * so createTPrefform can rely on it. Until that step has run there is no dialog, and the
 * Preferences action does nothing.
 */
#include "prefs/Preferences.h"

#include "base/CompletionListState.h"
#include "base/Host.h"
#include "base/Icons.h"
#include "editing/Editor.h"
#include "prefs/AutoCorrect.h"
#include "prefs/TPrefform.h"

#include <QAction>
#include <QPainter>
#include <QWidget>

Preferences::Preferences(Host *host, Highlighters &highlighters)
    : QObject(host->mainWindow()), m_host(host), m_highlighters(highlighters)
{
    m_autoCorrect = new AutoCorrect(&host->editor(), this);
    // Its key filter sees the editor's keys before completion's, which was installed earlier.
    // Tab completes the tag and attribute lists; in the function list it is typed.
    m_autoCorrect->setListOpen([host] {
        using List = CompletionListState::List;
        // Asked for at each call, not once, and a missing service counts as no open list.
        const CompletionListState *completion = host->service<CompletionListState>();
        const List open = completion ? completion->openList() : List::None;
        return open == List::Tags || open == List::Attributes;
    });
    QAction *show = host->registerAction(QStringLiteral("showpref"), tr("Preferences"), QKeySequence(),
                                         QStringLiteral("View"), [this] { showpref(); });
    // Three sliders: settings.
    show->setIcon(Icons::draw([](QPainter &p) {
        p.setPen(QPen(Qt::darkGray, 1.2));
        for (int row = 0; row < 3; ++row)
            p.drawLine(QPointF(2, 3.5 + 4.5 * row), QPointF(14, 3.5 + 4.5 * row));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(70, 110, 190));
        // Each knob is centred on its line: row 0 has its line at y 3.5 and its knob from 1.5 to
        // 5.5.
        const double knobs[] = {5, 11, 7.5};
        for (int row = 0; row < 3; ++row)
            p.drawRect(QRectF(knobs[row] - 1.5, 1.5 + 4.5 * row, 3, 4));
    }));
    host->addToolButton(1, QStringLiteral("bsSkinSpeedButton25"), show, tr("Preferences"));
    host->registerAction(QStringLiteral("AutoCorrect1"), tr("&Auto Correct"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                         QStringLiteral("Tools"), [this] { AutoCorrect1Click(); });
}

void Preferences::createTPrefform()
{
    // The signal is connected before FormCreate so that one sent during creation is passed on too.
    // The pointer is already set by then, so the dialog can still be opened when FormCreate stops
    // with an error.
    m_form = new TPrefform(m_host, m_highlighters, *m_autoCorrect, m_host->mainWindow());
    connect(m_form, &TPrefform::generalApplied, this, &Preferences::generalApplied);
    m_form->FormCreate();
}

void Preferences::showpref()
{
    if (!m_form)
        return;
    m_form->show();
    m_form->raise();
    m_form->activateWindow();
}

void Preferences::AutoCorrect1Click()
{
    if (m_autoCorrect->AutoCorrectAll())
        m_host->editor().setModified(true);
}
