#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

// A side panel with a caption and a close button; closing only hides it.
class ExPanel : public QFrame
{
    Q_OBJECT

public:
    ExPanel(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

    void setContent(QWidget *content);
    // Adds a widget below the content (the macro panel under the file explorer).
    void addBottom(QWidget *widget);
    QString caption() const;

private:
    QLabel *m_caption;
    QVBoxLayout *m_layout;
    QWidget *m_content = nullptr;
};
