#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <cstdint>

// A colour that keeps its identity, stored in the settings as a 32-bit value:
//   0x00BBGGRR   a plain colour
//   0xFF0000nn   a system colour, nn the classic system-colour index (clBtnFace = 0xFF00000F)
//   0x1FFFFFFF   no colour (clNone), 0x20000000 the default colour (clDefault)
// System colours are resolved through the Qt palette only when drawn.
using TColor = std::int32_t;

namespace Colors {
constexpr TColor rgb(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
constexpr TColor system(int index) { return TColor(0xFF000000u | unsigned(index)); }

constexpr TColor clBlack = rgb(0, 0, 0);
constexpr TColor clMaroon = rgb(0x80, 0, 0);
constexpr TColor clGreen = rgb(0, 0x80, 0);
constexpr TColor clOlive = rgb(0x80, 0x80, 0);
constexpr TColor clNavy = rgb(0, 0, 0x80);
constexpr TColor clPurple = rgb(0x80, 0, 0x80);
constexpr TColor clTeal = rgb(0, 0x80, 0x80);
constexpr TColor clGray = rgb(0x80, 0x80, 0x80);
constexpr TColor clSilver = rgb(0xC0, 0xC0, 0xC0);
constexpr TColor clRed = rgb(0xFF, 0, 0);
constexpr TColor clLime = rgb(0, 0xFF, 0);
constexpr TColor clYellow = rgb(0xFF, 0xFF, 0);
constexpr TColor clBlue = rgb(0, 0, 0xFF);
constexpr TColor clFuchsia = rgb(0xFF, 0, 0xFF);
constexpr TColor clAqua = rgb(0, 0xFF, 0xFF);
constexpr TColor clWhite = rgb(0xFF, 0xFF, 0xFF);
constexpr TColor clMoneyGreen = rgb(0xC0, 0xDC, 0xC0);
constexpr TColor clSkyBlue = rgb(0xA6, 0xCA, 0xF0);
constexpr TColor clCream = rgb(0xFF, 0xFB, 0xF0);
constexpr TColor clMedGray = rgb(0xA0, 0xA0, 0xA4);

constexpr TColor clScrollBar = system(0);
constexpr TColor clBackground = system(1);
constexpr TColor clActiveCaption = system(2);
constexpr TColor clInactiveCaption = system(3);
constexpr TColor clMenu = system(4);
constexpr TColor clWindow = system(5);
constexpr TColor clWindowFrame = system(6);
constexpr TColor clMenuText = system(7);
constexpr TColor clWindowText = system(8);
constexpr TColor clCaptionText = system(9);
constexpr TColor clActiveBorder = system(10);
constexpr TColor clInactiveBorder = system(11);
constexpr TColor clAppWorkSpace = system(12);
constexpr TColor clHighlight = system(13);
constexpr TColor clHighlightText = system(14);
constexpr TColor clBtnFace = system(15);
constexpr TColor clBtnShadow = system(16);
constexpr TColor clGrayText = system(17);
constexpr TColor clBtnText = system(18);
constexpr TColor clInactiveCaptionText = system(19);
constexpr TColor clBtnHighlight = system(20);
constexpr TColor cl3DDkShadow = system(21);
constexpr TColor cl3DLight = system(22);
constexpr TColor clInfoText = system(23);
constexpr TColor clInfoBk = system(24);
constexpr TColor clHotLight = system(26);
constexpr TColor clGradientActiveCaption = system(27);
constexpr TColor clGradientInactiveCaption = system(28);
constexpr TColor clMenuHighlight = system(29);
constexpr TColor clMenuBar = system(30);

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
} // namespace Colors

// "clBlack", "clBtnFace", ... when the colour has a name, else "$00BBGGRR" (eight hex digits).
QString colorToString(TColor color);
// The inverse; names are matched without regard to case, "$..." and decimal texts are accepted.
// Throws ConvertError("'<text>' is not a valid color value") on an empty or unknown text.
TColor stringToColor(const QString &text);
// True and the colour when the text converts; never throws.
bool tryStringToColor(const QString &text, TColor *color);
// The colour to draw with: system colours through the palette; clNone/clDefault give an invalid QColor.
QColor resolveColor(TColor color, const QPalette &palette);
// A drawable QColor to the 0x00BBGGRR form.
TColor fromQColor(const QColor &color);
