#pragma once

// Which of completion's lists is open: other subsystems' keys (auto-correction's Tab, Emmet's
// fields) leave a key to an open list. The completion subsystem provides it as a Host service.
class CompletionListState
{
public:
    enum class List { None, Functions, Tags, Attributes, Css };

    virtual ~CompletionListState() = default;
    virtual List openList() const = 0;
};
