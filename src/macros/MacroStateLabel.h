#pragma once

#include <QLabel>
#include <QStringList>

// The macro panel's state text. It asks for the width of the widest text it may show, whatever it
// shows now: the narrow side panel then gives it room for each state in full, and the controls
// beside it do not move when the state changes.
class MacroStateLabel : public QLabel
{
public:
    MacroStateLabel(const QStringList &texts, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QStringList m_texts;
};
