#include "base/Icons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QtTest>

// The program's icons are painted or looked up when first drawn, and then look as if made at once.
class tst_Icons : public QObject
{
    Q_OBJECT

    static bool samePixels(const QPixmap &a, const QPixmap &b)
    {
        return a.size() == b.size() && a.toImage().convertToFormat(QImage::Format_ARGB32)
                                           == b.toImage().convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    // Painted once per size asked for, at that size, on the 16-unit grid.
    void drawnIconPaintsWhenDrawn()
    {
        int paintings = 0;
        const QIcon icon = Icons::draw([&paintings](QPainter &p) {
            ++paintings;
            p.fillRect(QRectF(0, 0, 8, 16), Qt::red);
        });
        QVERIFY(!icon.isNull());
        QCOMPARE(paintings, 0);
        const QImage image = icon.pixmap(18, 18).toImage();
        QCOMPARE(paintings, 1);
        QCOMPARE(image.size(), QSize(18, 18));
        QCOMPARE(QColor(image.pixel(2, 9)), QColor(Qt::red));
        QCOMPARE(qAlpha(image.pixel(15, 9)), 0);
        icon.pixmap(18, 18);
        QCOMPARE(paintings, 1);
        // Disabled is the style's greyed form of the picture, as for any icon.
        const QImage disabled = icon.pixmap(QSize(18, 18), QIcon::Disabled).toImage();
        QVERIFY(disabled.pixel(2, 9) != image.pixel(2, 9));
        QCOMPARE(qAlpha(disabled.pixel(15, 9)), 0);
    }

    void standardIconIsTheStylesPicture_data()
    {
        QTest::addColumn<int>("which");
        QTest::addRow("open") << int(QStyle::SP_DialogOpenButton);
        QTest::addRow("folder") << int(QStyle::SP_DirOpenIcon);
        QTest::addRow("play") << int(QStyle::SP_MediaPlay);
        QTest::addRow("close") << int(QStyle::SP_TitleBarCloseButton);
    }

    void standardIconIsTheStylesPicture()
    {
        QFETCH(int, which);
        const auto sp = QStyle::StandardPixmap(which);
        const QIcon lazy = Icons::standard(sp);
        const QIcon direct = QApplication::style()->standardIcon(sp);
        QVERIFY(!lazy.isNull());
        QCOMPARE(lazy.availableSizes(), direct.availableSizes());
        for (int size : {16, 18, 32}) {
            QVERIFY(samePixels(lazy.pixmap(size, size), direct.pixmap(size, size)));
            QVERIFY(samePixels(lazy.pixmap(QSize(size, size), QIcon::Disabled), direct.pixmap(QSize(size, size), QIcon::Disabled)));
        }
        // One lookup for all icons of a kind.
        QCOMPARE(Icons::standard(sp).cacheKey(), lazy.cacheKey());
    }
};

QTEST_MAIN(tst_Icons)
#include "tst_Icons.moc"
