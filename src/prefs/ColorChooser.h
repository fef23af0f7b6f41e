#pragma once

#include "settings/Color.h"

#include <QComboBox>
#include <QList>

// The skin's colour chooser: the 16 standard colours, the 4 extended ones and the 30 system
// colours, each shown with its swatch. Choosing an entry sets its colour; showing a colour selects
// the entry that holds it. A colour no entry holds gets an entry of its own at the end (so a stored
// "$00123456" is shown and saved back as it was), except in a chooser that has "ClNone" in front,
// where it shows as "ClNone".
class ColorChooser : public QComboBox
{
    Q_OBJECT

public:
    struct Entry
    {
        TColor color;
        const char *caption;
    };
    // The 50 entries in their order.
    static const QList<Entry> &entries();

    explicit ColorChooser(QWidget *parent = nullptr);

    // Inserts "ClNone" (no colour) in front.
    void insertNone();
    bool hasNone() const { return m_hasNone; }

    TColor color() const;
    void setColor(TColor color);

signals:
    // The user chose an entry (not emitted by setColor).
    void colorChosen(TColor color);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void addEntry(TColor color, const QString &caption, int at = -1);
    void refreshSwatches();

    bool m_hasNone = false;
    int m_customIndex = -1;
    bool m_swatched = false;
};
