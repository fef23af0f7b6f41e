#pragma once

#include <QIcon>
#include <QObject>
#include <array>

class Editor;
class Host;

// Gutter marks: four bookmark pictures placed on lines, the mark table that refers to them, and
// the bookmark bar (mark1 ... mark4, "Remove Bookmarks"). Offered as a Host service: the PHP check
// marks the lines of its errors here.
class Bookmarks : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSlots = 256;
    static constexpr int kPictures = 4;
    // The picture the PHP check marks an error's line with (the bar's second bookmark).
    static constexpr int kErrorPicture = 1;

    explicit Bookmarks(Editor *editor, QObject *parent = nullptr);
    // The bookmark bar and its commands on the main window, and the service; a document opened
    // removes every mark.
    void registerOn(Host *host);
    static QIcon pictureIcon(int index);

    // Places a mark with picture 0..3 on line (0-based). The table has 255 usable slots and its
    // counter is never reset; once it is full, slots whose marks were removed are used again, and
    // with all 255 marks in place a new one is refused (returns false).
    bool addmark(int line, int picture);
    // Removes every mark of the table that lies on line.
    void removeMarksOn(int line);
    // Removes every mark of the table from the editor (a new document is opened).
    void removeAll();
    // Marks of the table on line, in slot order; their pictures.
    QList<int> picturesOn(int line) const;
    int counter() const { return m_counter; }

    void markClick(int picture);
    void bsSkinSpeedButton1Click();

private:
    int freeSlot();
    int caretLine() const;

    Editor *m_editor;
    // Scintilla marker handles; -1 for a slot whose mark is gone with its document.
    std::array<int, kSlots> m_handles;
    std::array<int, kSlots> m_pictures;
    int m_counter = 1;
};
