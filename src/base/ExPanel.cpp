/*
 * Builds a framed column with the caption bar at layout index 0, the content or a placeholder
 * stretch at index 1, and bottom widgets after them.
 */
#include "base/ExPanel.h"

#include "base/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

ExPanel::ExPanel(const QString &objectName, const QString &caption, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(1);
    auto *bar = new QHBoxLayout;
    m_caption = new QLabel(caption, this);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    auto *close = new QToolButton(this);
    close->setIcon(Icons::standard(QStyle::SP_TitleBarCloseButton));
    close->setAutoRaise(true);
    close->setToolTip(tr("Close"));
    // A click on the button leaves keyboard focus where it was.
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    bar->addWidget(m_caption, 1);
    bar->addWidget(close);
    m_layout->addLayout(bar);
    m_layout->addStretch(1);
}

QString ExPanel::caption() const
{
    return m_caption->text();
}

void ExPanel::setContent(QWidget *content)
{
    if (m_content) {
        m_layout->replaceWidget(m_content, content);
        delete m_content;
    } else {
        // Replace the stretch that keeps an empty panel's caption at the top.
        delete m_layout->takeAt(1);
        // Index 1 holds even if addBottom ran first, since it only appends; stretch factor 1 gives
        // the content the spare height.
        m_layout->insertWidget(1, content, 1);
    }
    m_content = content;
}

void ExPanel::addBottom(QWidget *widget)
{
    // Added without a stretch factor, so later calls stack below earlier ones and the content
    // keeps the spare height.
    m_layout->addWidget(widget);
}
