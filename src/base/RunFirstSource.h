#pragma once

#include <QString>

// The "Run First" window's file, which Publish sends in place of the document when it exists.
// The accessories provide it as a Host service; until that window exists the name is empty.
class RunFirstSource
{
public:
    virtual ~RunFirstSource() = default;
    virtual QString runFirstFile() const = 0;
};
