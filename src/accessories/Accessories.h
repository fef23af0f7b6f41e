#pragma once

#include "base/RunFirstSource.h"

#include <QObject>
#include <QPointer>

class Host;
class Tadviceform;
class Tclipform;
class TRunfirstform;
class Twtdform;

// The accessories of the main window: the clipboard watcher `clipit` and the clipboard history,
// the to-do list, the tip of the day and the run-first file. Each window is created at its place
// in the start-up order and afterwards only shown and hidden. The run-first file is offered as the
// RunFirstSource service.
class Accessories : public QObject, public RunFirstSource
{
    Q_OBJECT

public:
    explicit Accessories(Host *host);

    void createTadviceform();
    void createTwtdform();
    void createTRunfirstform();
    void createTclipform();

    void AdvancedClipboard1Click();
    void oDoList1Click();
    void RunFirst1Click();
    void showadClick();
    // The watcher's event: the system clipboard (not the X11 selection) changed.
    void clipitClipboardChanged();

    // The run-first file name as typed or chosen (empty until the window exists).
    QString runFirstFile() const override;

    Tclipform *clipform() const;
    Twtdform *wtdform() const;
    Tadviceform *adviceform() const;
    TRunfirstform *runfirstform() const;

private:
    void present(QWidget *window);

    Host *m_host;
    QPointer<Tclipform> m_clip;
    QPointer<Twtdform> m_wtd;
    QPointer<Tadviceform> m_advice;
    QPointer<TRunfirstform> m_runFirst;
};
