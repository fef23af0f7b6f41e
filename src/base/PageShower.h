#pragma once

class QString;

// Shows a page of the user's web server in the browser page, as the script installers do once a
// script is in place. The PHP subsystem provides it as a Host service; the publish folder is given
// so that a local server can be started for an address on this machine.
class PageShower
{
public:
    virtual ~PageShower() = default;
    virtual void showPage(const QString &address, const QString &publishFolder) = 0;
};
