#pragma once

#include <QAction>

// Ticks set command states every 2 ms: only a real change may reach the action, whose change
// signal updates every menu and button showing it.
inline void setEnabledIfChanged(QAction *action, bool enabled)
{
    if (action && action->isEnabled() != enabled)
        action->setEnabled(enabled);
}
