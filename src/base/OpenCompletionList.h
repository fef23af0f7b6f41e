#pragma once

// Which completion list is open in the editor: other aids that share its keys (auto-correction's
// Tab, Emmet's expansion) ask before they act. Completion provides it (Host::provide).
class OpenCompletionList
{
public:
    enum class List { None, Functions, Tags, Attributes, Css };

    virtual ~OpenCompletionList() = default;
    virtual List openList() const = 0;
};
