#pragma once

// The HTML tools' table wizard, which the tool panel's "Table" item opens. The HTML tools provide
// it as a Host service; without them (a test host) the item does nothing.
class TableWizard
{
public:
    virtual ~TableWizard() = default;
    virtual void openTableWizard() = 0;
};
