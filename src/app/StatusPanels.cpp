/*
 * Fills the main window's status bar and keeps two of its panels current. The constructor builds
 * the widgets and hands them to the bar; show, called from the window's tick, refreshes the caret
 * and modified texts. It remembers the last caret position and change serial to skip work when
 * both stand still.
 */
#include "app/StatusPanels.h"

#include "editing/Editor.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace {

const char *const kStatusHelp =
    "Dorvane Veltrano  Ctrl + Space for Completion Proposal    Shift + Space for Autocompletion";

} // namespace

StatusPanels::StatusPanels(QStatusBar *bar)
{
    m_caret = new QLabel(caretText(1, 1));
    m_caret->setObjectName(QStringLiteral("bsSkinStatusPanel1"));
    // 120 pixels hold the usual figures; a caret far along a long line widens the panel.
    m_caret->setMinimumWidth(120);
    m_modified = new QLabel;
    m_modified->setObjectName(QStringLiteral("bsSkinStatusPanel2"));
    m_modified->setFixedWidth(120);
    m_gauge = new QProgressBar;
    m_gauge->setObjectName(QStringLiteral("bsSkinGauge3"));
    m_gauge->setFixedWidth(125);
    m_gauge->setRange(0, 100);
    m_gauge->setValue(100);
    m_gauge->setFormat(QStringLiteral("veltrano.example"));
    auto *help = new QLabel(QString::fromLatin1(kStatusHelp));
    help->setObjectName(QStringLiteral("bsSkinStatusPanel3"));
    help->setEnabled(false);
    bar->addWidget(m_caret);
    bar->addWidget(m_modified);
    bar->addWidget(m_gauge);
    bar->addWidget(help, 1);
    bar->setFixedHeight(20 + 4);
    bar->setSizeGripEnabled(true);
}

void StatusPanels::show(const Editor &editor, bool modified)
{
    // Line and column change only with the caret or the text.
    const qint64 pos = editor.caretPosition();
    if (pos != m_lastCaretPos || editor.changeSerial() != m_lastSerial) {
        m_lastCaretPos = pos;
        m_lastSerial = editor.changeSerial();
        int line = 1, column = 1;
        editor.caretLineColumn(&line, &column);
        const QString text = caretText(line, column);
        if (m_caret->text() != text)
            m_caret->setText(text);
    }
    // This class has no tr of its own, so the text is looked up in the main window's translation
    // context.
    const QString modifiedText = modified ? QCoreApplication::translate("TForm1", "Modified") : QString();
    if (m_modified->text() != modifiedText)
        m_modified->setText(modifiedText);
}

QString StatusPanels::caretPanelText() const
{
    return m_caret->text();
}

QString StatusPanels::modifiedPanelText() const
{
    return m_modified->text();
}

QString StatusPanels::caretText(int line, int column)
{
    // Numbers are padded to three places: 7 and 12 give "Line:   7   Col:  12".
    return QString::asprintf("Line: %3d   Col: %3d", line, column);
}
