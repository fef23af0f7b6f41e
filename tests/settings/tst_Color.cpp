/*
 * Checks the conversion between TColor values and their text in both directions, then what a
 * colour turns into under a palette. The functions ending in _data fill a table, and Qt Test runs
 * the function of the same name once per row. Reading is tried with the exact text that writing
 * gives, with looser spellings, and with text that must be refused. For the palette part,
 * resolve_data() also stores state that resolve() needs, so the two belong together.
 */
#include "base/AppError.h"
#include "settings/Color.h"

#include <QtTest>

class tst_Color : public QObject
{
    Q_OBJECT

private slots:
    void bothWays_data();
    void bothWays();
    void everySystemColourHasAName();
    void lenientReading_data();
    void lenientReading();
    void rejected_data();
    void rejected();
    void resolve_data();
    void resolve();

private:
    // Set by resolve_data() and read by resolve(). The expected colours are taken from this same
    // palette, so both must see one and the same.
    QPalette m_palette;
};

void tst_Color::bothWays_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("color");
    QTest::addRow("standard black") << "clBlack" << Colors::rgb(0, 0, 0);
    QTest::addRow("standard maroon") << "clMaroon" << Colors::rgb(0x80, 0, 0);
    // Red sits in the lowest byte, the reverse of the usual RRGGBB order.
    QTest::addRow("standard red is 0x000000FF") << "clRed" << TColor(0x000000FF);
    QTest::addRow("standard white") << "clWhite" << Colors::rgb(0xFF, 0xFF, 0xFF);
    QTest::addRow("extended money green") << "clMoneyGreen" << Colors::rgb(0xC0, 0xDC, 0xC0);
    QTest::addRow("extended cream") << "clCream" << Colors::rgb(0xFF, 0xFB, 0xF0);
    QTest::addRow("extended med gray") << "clMedGray" << Colors::rgb(0xA0, 0xA0, 0xA4);
    // A system colour has 0xFF in its top byte and its index in the low byte: clScrollBar is index
    // 0, clBtnFace is 0x0F, index 15.
    QTest::addRow("system scroll bar") << "clScrollBar" << TColor(0xFF000000u);
    QTest::addRow("system button face") << "clBtnFace" << TColor(0xFF00000Fu);
    QTest::addRow("system app workspace") << "clAppWorkSpace" << TColor(0xFF00000Cu);
    QTest::addRow("system 3D dark shadow") << "cl3DDkShadow" << TColor(0xFF000015u);
    QTest::addRow("system hot light") << "clHotLight" << TColor(0xFF00001Au);
    QTest::addRow("system menu bar") << "clMenuBar" << TColor(0xFF00001Eu);
    QTest::addRow("none") << "clNone" << TColor(0x1FFFFFFF);
    QTest::addRow("default") << "clDefault" << TColor(0x20000000);
    // A colour without a name becomes a dollar sign and eight upper-case hex digits, blue before
    // green before red: 0x12 is the blue part here and 0x56 the red.
    QTest::addRow("unnamed plain colour") << "$00123456" << Colors::rgb(0x56, 0x34, 0x12);
    QTest::addRow("unnamed colour with upper-case hex") << "$00ABCDEF" << Colors::rgb(0xEF, 0xCD, 0xAB);
    // Index 25 lies inside the named range but has no name, and 31 is just past its end, so both
    // are written as hex.
    QTest::addRow("unnamed system index 25") << "$FF000019" << TColor(0xFF000019u);
    QTest::addRow("unnamed system index 31") << "$FF00001F" << TColor(0xFF00001Fu);
}

void tst_Color::bothWays()
{
    QFETCH(QString, text);
    QFETCH(TColor, color);
    // Compares the exact text, so the letter case of a name and the leading zeros of a number
    // count here.
    QCOMPARE(colorToString(color), text);
    QCOMPARE(stringToColor(text), color);
}

void tst_Color::everySystemColourHasAName()
{
    for (int index = 0; index <= 30; ++index) {
        if (index == 25)
            continue;
        const QString name = colorToString(Colors::system(index));
        // An index without a name would come back as "$FF..." and fail here, with the text shown
        // in the message.
        QVERIFY2(name.startsWith(QLatin1String("cl")), qPrintable(name));
        QCOMPARE(stringToColor(name), Colors::system(index));
    }
}

void tst_Color::lenientReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("color");
    QTest::addRow("name in upper case") << "CLBTNFACE" << Colors::clBtnFace;
    QTest::addRow("name in lower case") << "clwindowtext" << Colors::clWindowText;
    QTest::addRow("name with odd case") << "ClNone" << Colors::clNone;
    // Missing digits count as leading zeros: $FF is 0x000000FF, which is red, and $ff0000 is blue.
    QTest::addRow("short hex") << "$FF" << Colors::clRed;
    QTest::addRow("lower-case hex") << "$ff0000" << Colors::clBlue;
    QTest::addRow("decimal") << "255" << Colors::clRed;
    // The same 32 bits read as signed: 0xFF000000 is -16777216, and adding 15 gives -16777201. The
    // next row is the unsigned reading, 4278190080 + 15.
    QTest::addRow("negative decimal is a system colour") << "-16777201" << Colors::clBtnFace;
    QTest::addRow("unsigned decimal is a system colour") << "4278190095" << Colors::clBtnFace;
}

void tst_Color::lenientReading()
{
    QFETCH(QString, text);
    QFETCH(TColor, color);
    QCOMPARE(stringToColor(text), color);
    // No row expects 0, so a call that reports success without storing a result fails the
    // comparison.
    TColor tried = 0;
    QVERIFY(tryStringToColor(text, &tried));
    QCOMPARE(tried, color);
}

void tst_Color::rejected_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("empty") << "";
    QTest::addRow("unknown name") << "clNotAColour";
    // Blanks are not trimmed before the name is looked up.
    QTest::addRow("name with a space") << " clRed";
    QTest::addRow("dollar alone") << "$";
    QTest::addRow("nine hex digits") << "$123456789";
    QTest::addRow("not hex") << "$12G4";
    QTest::addRow("C hex prefix") << "0x10";
    QTest::addRow("number with letters") << "12abc";
    // 4294967296 is 2 to the power of 32, one more than the largest value that fits.
    QTest::addRow("beyond 32 bits") << "4294967296";
}

void tst_Color::rejected()
{
    QFETCH(QString, text);
    // A null result pointer is allowed, for callers that want just the verdict.
    QVERIFY(!tryStringToColor(text, nullptr));
    try {
        stringToColor(text);
        // Reached when stringToColor() returns instead of throwing.
        QFAIL("no ConvertError");
    } catch (const ConvertError &e) {
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid color value").arg(text));
    }
}

void tst_Color::resolve_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QColor>("expected");

    // Every role its own colour, so a wrong mapping cannot pass by accident.
    QPalette palette;
    // The red part counts up from 10 over groups and roles. It must not pass 255, which leaves
    // room for 246 pairs.
    int shade = 10;
    for (int group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role), QColor(shade++, 1, 2));
    }
    const auto at = [&](QPalette::ColorGroup group, QPalette::ColorRole role) { return palette.color(group, role); };
    m_palette = palette;

    QTest::addRow("window is the base") << Colors::clWindow << at(QPalette::Active, QPalette::Base);
    QTest::addRow("window text is text") << Colors::clWindowText << at(QPalette::Active, QPalette::Text);
    QTest::addRow("button face") << Colors::clBtnFace << at(QPalette::Active, QPalette::Button);
    QTest::addRow("highlight") << Colors::clHighlight << at(QPalette::Active, QPalette::Highlight);
    // Comes from the disabled group, unlike the other palette rows, so gray text cannot be
    // mistaken for normal text.
    QTest::addRow("gray text is disabled text") << Colors::clGrayText << at(QPalette::Disabled, QPalette::Text);
    QTest::addRow("tooltip background") << Colors::clInfoBk << at(QPalette::Active, QPalette::ToolTipBase);
    QTest::addRow("tooltip text") << Colors::clInfoText << at(QPalette::Active, QPalette::ToolTipText);
    QTest::addRow("hot light is a link") << Colors::clHotLight << at(QPalette::Active, QPalette::Link);
    QTest::addRow("menu text") << Colors::clMenuText << at(QPalette::Active, QPalette::WindowText);
    QTest::addRow("plain colour keeps its channels") << Colors::rgb(0x12, 0x34, 0x56) << QColor(0x12, 0x34, 0x56);
    // An invalid QColor is the expected answer where the palette has nothing to offer: none,
    // default, and an index outside the known range.
    QTest::addRow("none has no colour") << Colors::clNone << QColor();
    QTest::addRow("default has no colour") << Colors::clDefault << QColor();
    QTest::addRow("unknown system index") << Colors::system(200) << QColor();
}

void tst_Color::resolve()
{
    QFETCH(TColor, color);
    QFETCH(QColor, expected);
    const QColor resolved = resolveColor(color, m_palette);
    QCOMPARE(resolved, expected);
    // The way back is checked just for plain colours, whose top byte is 0. A system colour
    // resolves to ordinary channels, from which its index cannot be recovered.
    if (resolved.isValid() && (quint32(color) & 0xFF000000u) == 0)
        QCOMPARE(fromQColor(resolved), color);
}

QTEST_MAIN(tst_Color)
#include "tst_Color.moc"
