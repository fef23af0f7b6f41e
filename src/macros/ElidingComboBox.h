#pragma once

#include <QComboBox>

// A drop-down list that may be narrower than its items: it then shows the current text cut with an
// ellipsis rather than clipped mid-letter, and opens its list wide enough to read every item.
class ElidingComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
