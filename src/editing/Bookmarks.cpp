/*
 * Keeps a table of Scintilla marker handles and the picture each was placed with. Line queries ask
 * the editor where a handle lies now, so marks follow their lines while the text is edited.
 * freeSlot hands out slots from 1, and m_counter bounds the part of the table that the other
 * methods walk. The bar's buttons act on the caret's line through addmark and removeMarksOn.
 */
#include "editing/Bookmarks.h"

#include "base/Host.h"
#include "document/Document.h"
#include "editing/Editor.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace {

// Scintilla marker numbers of the four pictures (0 and 1 are left to other uses).
constexpr int kFirstMarker = 2;

// index picks the colour unchecked, so it must lie in 0 to kPictures - 1. The number drawn is one
// higher: index 1 gives the red ribbon that reads 2.
QPixmap picture(int index)
{
    static const QColor colors[Bookmarks::kPictures] = {QColor(40, 110, 220), QColor(210, 40, 40),
                                                        QColor(40, 160, 70), QColor(230, 150, 20)};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A ribbon with a notch, numbered.
    QPolygonF ribbon({{3, 1}, {13, 1}, {13, 15}, {8, 11}, {3, 15}});
    p.setPen(QPen(colors[index].darker(150), 1));
    p.setBrush(colors[index]);
    p.drawPolygon(ribbon);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(3, 1, 10, 10), Qt::AlignCenter, QString::number(index + 1));
    return pixmap;
}

QPixmap removePicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(QColor(220, 220, 220));
    p.drawPolygon(QPolygonF({{3, 1}, {13, 1}, {13, 15}, {8, 11}, {3, 15}}));
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    return pixmap;
}

} // namespace

// The margin mask follows from the marker numbers: four pictures starting at marker 2 give 15 << 2
// = 60, that is bits 2 to 5. A change of kPictures or kFirstMarker carries over to it.
Bookmarks::Bookmarks(Editor *editor, QObject *parent)
    : QObject(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("ImageList2"));
    m_handles.fill(-1);
    m_pictures.fill(-1);
    for (int i = 0; i < kPictures; ++i)
        m_editor->markerDefine(picture(i), kFirstMarker + i);
    // The bookmark margin shows exactly these markers.
    m_editor->setMarginMarkerMask(1, ((1 << kPictures) - 1) << kFirstMarker);
}

QIcon Bookmarks::pictureIcon(int index)
{
    return QIcon(picture(index));
}

void Bookmarks::registerOn(Host *host)
{
    host->provide(this);
    connect(&host->document(), &Document::aboutToOpen, this, &Bookmarks::removeAll);
    // Names count from 1 and pictures from 0, so mark1 places picture 0. The lambda takes i by
    // value because it runs long after the loop has ended.
    for (int i = 0; i < kPictures; ++i) {
        const QString name = QStringLiteral("mark%1").arg(i + 1);
        QAction *action = host->registerAction(name, tr("Bookmark"), QKeySequence(), QString(),
                                               [this, i] { markClick(i); });
        action->setIcon(pictureIcon(i));
        host->addToolButton(2, name, action, tr("Bookmark"));
    }
    QAction *remove = host->registerAction(QStringLiteral("RemoveBookmarks"), tr("Remove Bookmarks"), QKeySequence(),
                                           QString(), [this] { bsSkinSpeedButton1Click(); });
    remove->setIcon(QIcon(removePicture()));
    host->addToolButton(2, QStringLiteral("bsSkinSpeedButton1"), remove, tr("Remove Bookmarks"));
}

int Bookmarks::caretLine() const
{
    return m_editor->caretLine();
}

int Bookmarks::freeSlot()
{
    // Unused slots go first, 1 to 255 in turn. m_counter then stays at 256, and the walks of the
    // other methods cover the whole table.
    if (m_counter < kSlots)
        return m_counter++;
    // A slot is free in two cases: removeAll set its handle to -1, or the handle is still stored
    // but the editor no longer finds a line for it.
    for (int slot = 1; slot < kSlots; ++slot) {
        if (m_handles[slot] < 0 || m_editor->markerLine(m_handles[slot]) < 0)
            return slot;
    }
    return -1;
}

bool Bookmarks::addmark(int line, int picture)
{
    // Checked before a slot is taken, so a bad picture number does not use one up.
    if (picture < 0 || picture >= kPictures)
        return false;
    const int slot = freeSlot();
    if (slot < 0) {
        QApplication::beep();
        return false;
    }
    m_handles[slot] = m_editor->markerAdd(line, kFirstMarker + picture);
    m_pictures[slot] = picture;
    return true;
}

// Deleted handles stay in their slots. markerLine answers -1 for them, so later walks pass over
// them and freeSlot can give the slot out again.
void Bookmarks::removeMarksOn(int line)
{
    for (int slot = 1; slot < m_counter; ++slot) {
        if (m_handles[slot] >= 0 && m_editor->markerLine(m_handles[slot]) == line)
            m_editor->markerDeleteHandle(m_handles[slot]);
    }
}

// m_counter is left alone, so the slots cleared here are used again only once all 255 have been
// handed out.
void Bookmarks::removeAll()
{
    for (int slot = 1; slot < m_counter; ++slot) {
        if (m_handles[slot] >= 0)
            m_editor->markerDeleteHandle(m_handles[slot]);
        // Handles are numbered per document: forget them before the next one reuses the numbers.
        m_handles[slot] = -1;
    }
}

// A line marked twice with the same picture lists that picture twice.
QList<int> Bookmarks::picturesOn(int line) const
{
    QList<int> pictures;
    for (int slot = 1; slot < m_counter; ++slot) {
        if (m_handles[slot] >= 0 && m_editor->markerLine(m_handles[slot]) == line)
            pictures << m_pictures[slot];
    }
    return pictures;
}

void Bookmarks::markClick(int picture)
{
    addmark(caretLine(), picture);
}

void Bookmarks::bsSkinSpeedButton1Click()
{
    removeMarksOn(caretLine());
}
