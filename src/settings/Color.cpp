/*
 * Converts colours between their 32-bit value, their text form and QColor. Text goes through
 * tryStringToColor, which accepts hexadecimal, decimal or a known name, and colorToString writes a
 * form that it can read back. resolveColor makes a value drawable: a system colour is looked up in
 * the given palette through kSystemSlots, and a plain value is split into its channels. Failures
 * differ by function: false, a ConvertError or an invalid QColor.
 */
#include "settings/Color.h"

#include "base/AppError.h"

#include <array>

namespace {

// Pairs a value with its identifier. Lookups in both directions take the first row that fits, so
// if two rows shared a value, the earlier name would be the one written.
struct NamedColor
{
    TColor value;
    const char *name;
};

// The identifier names of the classic toolkit; the text form of a colour that has one.
constexpr std::array<NamedColor, 52> kNamedColors{{
    {Colors::clBlack, "clBlack"},
    {Colors::clMaroon, "clMaroon"},
    {Colors::clGreen, "clGreen"},
    {Colors::clOlive, "clOlive"},
    {Colors::clNavy, "clNavy"},
    {Colors::clPurple, "clPurple"},
    {Colors::clTeal, "clTeal"},
    {Colors::clGray, "clGray"},
    {Colors::clSilver, "clSilver"},
    {Colors::clRed, "clRed"},
    {Colors::clLime, "clLime"},
    {Colors::clYellow, "clYellow"},
    {Colors::clBlue, "clBlue"},
    {Colors::clFuchsia, "clFuchsia"},
    {Colors::clAqua, "clAqua"},
    {Colors::clWhite, "clWhite"},
    {Colors::clMoneyGreen, "clMoneyGreen"},
    {Colors::clSkyBlue, "clSkyBlue"},
    {Colors::clCream, "clCream"},
    {Colors::clMedGray, "clMedGray"},
    {Colors::clActiveBorder, "clActiveBorder"},
    {Colors::clActiveCaption, "clActiveCaption"},
    {Colors::clAppWorkSpace, "clAppWorkSpace"},
    {Colors::clBackground, "clBackground"},
    {Colors::clBtnFace, "clBtnFace"},
    {Colors::clBtnHighlight, "clBtnHighlight"},
    {Colors::clBtnShadow, "clBtnShadow"},
    {Colors::clBtnText, "clBtnText"},
    {Colors::clCaptionText, "clCaptionText"},
    {Colors::clDefault, "clDefault"},
    {Colors::clGradientActiveCaption, "clGradientActiveCaption"},
    {Colors::clGradientInactiveCaption, "clGradientInactiveCaption"},
    {Colors::clGrayText, "clGrayText"},
    {Colors::clHighlight, "clHighlight"},
    {Colors::clHighlightText, "clHighlightText"},
    {Colors::clHotLight, "clHotLight"},
    {Colors::clInactiveBorder, "clInactiveBorder"},
    {Colors::clInactiveCaption, "clInactiveCaption"},
    {Colors::clInactiveCaptionText, "clInactiveCaptionText"},
    {Colors::clInfoBk, "clInfoBk"},
    {Colors::clInfoText, "clInfoText"},
    {Colors::clMenu, "clMenu"},
    {Colors::clMenuBar, "clMenuBar"},
    {Colors::clMenuHighlight, "clMenuHighlight"},
    {Colors::clMenuText, "clMenuText"},
    {Colors::clNone, "clNone"},
    {Colors::clScrollBar, "clScrollBar"},
    {Colors::cl3DDkShadow, "cl3DDkShadow"},
    {Colors::cl3DLight, "cl3DLight"},
    {Colors::clWindow, "clWindow"},
    {Colors::clWindowFrame, "clWindowFrame"},
    {Colors::clWindowText, "clWindowText"},
}};

// The palette entry that stands in for a system colour. The group matters as well as the role:
// clGrayText is the Text role of the Disabled group.
struct PaletteSlot
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Indexed by the system-colour number (the low byte of 0xFF0000nn). Index 25 has no colour of its
// own in the classic table; it falls back to the window colour like the frame colours.
constexpr std::array<PaletteSlot, 31> kSystemSlots{{
    {QPalette::Active, QPalette::Button},              // 0 clScrollBar
    {QPalette::Active, QPalette::Dark},                // 1 clBackground (the desktop)
    {QPalette::Active, QPalette::Highlight},           // 2 clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},         // 3 clInactiveCaption
    {QPalette::Active, QPalette::Window},              // 4 clMenu
    {QPalette::Active, QPalette::Base},                // 5 clWindow
    {QPalette::Active, QPalette::Shadow},              // 6 clWindowFrame
    {QPalette::Active, QPalette::WindowText},          // 7 clMenuText
    {QPalette::Active, QPalette::Text},                // 8 clWindowText
    {QPalette::Active, QPalette::HighlightedText},     // 9 clCaptionText
    {QPalette::Active, QPalette::Window},              // 10 clActiveBorder
    {QPalette::Inactive, QPalette::Window},            // 11 clInactiveBorder
    {QPalette::Active, QPalette::Mid},                 // 12 clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},           // 13 clHighlight
    {QPalette::Active, QPalette::HighlightedText},     // 14 clHighlightText
    {QPalette::Active, QPalette::Button},              // 15 clBtnFace
    {QPalette::Active, QPalette::Dark},                // 16 clBtnShadow
    {QPalette::Disabled, QPalette::Text},              // 17 clGrayText
    {QPalette::Active, QPalette::ButtonText},          // 18 clBtnText
    {QPalette::Inactive, QPalette::HighlightedText},   // 19 clInactiveCaptionText
    {QPalette::Active, QPalette::Light},               // 20 clBtnHighlight
    {QPalette::Active, QPalette::Shadow},              // 21 cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},            // 22 cl3DLight
    {QPalette::Active, QPalette::ToolTipText},         // 23 clInfoText
    {QPalette::Active, QPalette::ToolTipBase},         // 24 clInfoBk
    {QPalette::Active, QPalette::Window},              // 25 (unnamed)
    {QPalette::Active, QPalette::Link},                // 26 clHotLight
    {QPalette::Active, QPalette::Highlight},           // 27 clGradientActiveCaption
    {QPalette::Inactive, QPalette::Midlight},          // 28 clGradientInactiveCaption
    {QPalette::Active, QPalette::Highlight},           // 29 clMenuHighlight
    {QPalette::Active, QPalette::Window},              // 30 clMenuBar
}};

// The top byte that marks a system colour; the lower 24 bits then hold the index into
// kSystemSlots.
constexpr quint32 kSystemTag = 0xFF000000u;

// Accepts an optional sign followed by at least one digit; an empty text or a lone sign fails. It
// checks only the form, and the caller checks the range.
bool isDecimal(const QString &text)
{
    qsizetype i = (text.startsWith(u'-') || text.startsWith(u'+')) ? 1 : 0;
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i) {
        // isDigit also accepts digits of other scripts, so the second test limits them to ASCII.
        if (!text.at(i).isDigit() || text.at(i).unicode() > 0x7F)
            return false;
    }
    return true;
}

// At most 8 digits, which is what 32 bits hold, so the conversion after it cannot overflow.
// Checking each character also keeps out a sign, spaces or a 0x prefix, which toUInt could accept.
bool isHex(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

} // namespace

// A value with a name is written as that name. Others become "$" and eight uppercase hexadecimal
// digits padded with zeros, so 0x00ab12 gives "$0000AB12".
QString colorToString(TColor color)
{
    // The value is compared as it stands, so a system colour gets its own name even if the palette
    // would show it like a plain one.
    for (const NamedColor &named : kNamedColors) {
        if (named.value == color)
            return QString::fromLatin1(named.name);
    }
    return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

// The first character chooses the form: "$" means hexadecimal, a text made of digits is decimal,
// and the rest is looked up as a name regardless of case. On failure *color is left untouched, and
// a null color merely tests the text.
bool tryStringToColor(const QString &text, TColor *color)
{
    TColor value = 0;
    bool ok = false;
    if (text.startsWith(u'$')) {
        const QStringView digits = QStringView(text).mid(1);
        // When isHex refuses the digits, ok stays false and the text is rejected without trying
        // the other forms.
        if (isHex(digits))
            value = TColor(digits.toUInt(&ok, 16));
    } else if (isDecimal(text)) {
        // Both the signed form (system colours are negative) and the unsigned 32-bit form.
        const qlonglong number = text.toLongLong(&ok);
        // The 64-bit number is checked against the joint range of both forms. -16777201 and
        // 4278190095 both pass and give the same bits, 0xFF00000F, which is clBtnFace.
        ok = ok && number >= qlonglong(INT32_MIN) && number <= qlonglong(UINT32_MAX);
        value = TColor(quint32(number));
    } else {
        for (const NamedColor &named : kNamedColors) {
            if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
                value = named.value;
                ok = true;
                break;
            }
        }
    }
    if (ok && color)
        *color = value;
    return ok;
}

// The throwing form, for callers that cannot go on without a colour; the message quotes the
// rejected text.
TColor stringToColor(const QString &text)
{
    TColor color = 0;
    if (!tryStringToColor(text, &color))
        throw ConvertError(QStringLiteral("'%1' is not a valid color value").arg(text));
    return color;
}

// Gives an invalid QColor when there is nothing to draw, so callers need to test isValid(). System
// colours depend on the palette passed in and have to be resolved again when it changes.
QColor resolveColor(TColor color, const QPalette &palette)
{
    // Unsigned, so that the mask and the shifts work on plain bits although system colours are
    // negative as signed numbers.
    const quint32 value = quint32(color);
    if ((value & 0xFF000000u) == kSystemTag) {
        const quint32 index = value & 0x00FFFFFFu;
        // The table covers indexes 0 to 30; a larger one has no slot and must not reach the array.
        if (index >= kSystemSlots.size())
            return QColor();
        const PaletteSlot slot = kSystemSlots[index];
        return palette.color(slot.group, slot.role);
    }
    // Only 0x00BBGGRR is drawable; clNone, clDefault and other tagged values have no colour.
    if ((value & 0xFF000000u) != 0)
        return QColor();
    // Red is in the lowest byte, the reverse of the usual RRGGBB: 0x00112233 gives red 0x33, green
    // 0x22 and blue 0x11.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// An invalid colour becomes clNone, which resolveColor turns back into an invalid one. Alpha is
// dropped. A system colour that went through resolveColor comes back as a plain value, so its link
// to the palette is gone.
TColor fromQColor(const QColor &color)
{
    if (!color.isValid())
        return Colors::clNone;
    return Colors::rgb(color.red(), color.green(), color.blue());
}
