#pragma once

#include "settings/Color.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class RegistryStore;

// Every key of the settings tree. Trailing backslashes are part of the names as the program has
// always spelled them; the store ignores them.
namespace Keys {
inline constexpr const char *Root = "Software\\Veltrano\\";
inline constexpr const char *General = "Software\\Veltrano\\General\\";
inline constexpr const char *Recent = "Software\\Veltrano\\Recent\\";
inline constexpr const char *Publish = "Software\\Veltrano\\Publish\\";
inline constexpr const char *Spell = "Software\\Veltrano\\Spell\\";
inline constexpr const char *Auto = "Software\\Veltrano\\auto\\";
inline constexpr const char *Php = "Software\\Veltrano\\PHP\\";

// Spelled as existing users' settings have them: the singular "Highlighter" for JavaScript and the
// doubled "Highlighterss" for PHP are not typos to fix.
inline constexpr const char *HighlighterHTML = "Software\\Veltrano\\Highlighters\\HTML\\";
inline constexpr const char *HighlighterCSS = "Software\\Veltrano\\Highlighters\\CSS\\";
inline constexpr const char *HighlighterXML = "Software\\Veltrano\\Highlighters\\XML\\";
inline constexpr const char *HighlighterJS = "Software\\Veltrano\\Highlighter\\JS\\";
inline constexpr const char *HighlighterPHP = "Software\\Veltrano\\Highlighterss\\PHP\\";
inline constexpr const char *HighlighterSQL = "Software\\Veltrano\\Highlighters\\SQL\\";

struct Highlighter
{
    const char *language;
    const char *key;
};
inline constexpr std::array<Highlighter, 6> Highlighters{{
    {"HTML", HighlighterHTML},
    {"CSS", HighlighterCSS},
    {"XML", HighlighterXML},
    {"JavaScript", HighlighterJS},
    {"PHP", HighlighterPHP},
    {"SQL", HighlighterSQL},
}};

// The subkey of one highlighter attribute, named by the attribute's display name ("Comment").
QString highlighterAttribute(const char *highlighterKey, const QString &attribute);
} // namespace Keys

// How a value's text is read. All are stored as strings: Integer is a decimal text, Flag is "1" (on)
// or anything else (off), Colour is a colour's text form. The REG_DWORD values of the highlighter
// attributes have their own accessors (Settings::attribute).
enum class ValueKind { String, Integer, Flag, Colour };

struct ValueDef
{
    const char *key;
    const char *name;
    ValueKind kind;
    const char *defaultText; // what a missing value reads as
};

namespace Values {
// General. The installation writes "Dir" and the editor's font and colours (Installation.h).
inline constexpr ValueDef Dir{Keys::General, "Dir", ValueKind::String, ""};
inline constexpr ValueDef OpenDir{Keys::General, "Open Dir", ValueKind::String, ""};
inline constexpr ValueDef Skin{Keys::General, "Skin", ValueKind::String, ""};
inline constexpr ValueDef FontName{Keys::General, "Font Name", ValueKind::String, ""};
inline constexpr ValueDef FontSize{Keys::General, "Font Size", ValueKind::Integer, ""};
inline constexpr ValueDef FontColor{Keys::General, "Font Color", ValueKind::Colour, ""};
inline constexpr ValueDef Color{Keys::General, "Color", ValueKind::Colour, ""};
inline constexpr ValueDef GutterColor{Keys::General, "Gutter Color", ValueKind::Colour, ""};
inline constexpr ValueDef Numbers{Keys::General, "Numbers", ValueKind::Flag, ""};
inline constexpr ValueDef Pvir{Keys::General, "Pvir", ValueKind::Flag, ""};
inline constexpr ValueDef Bak{Keys::General, "Bak", ValueKind::Flag, ""};
inline constexpr ValueDef PrevPath{Keys::General, "prevpath", ValueKind::Flag, ""};
// One of "Arabic", "Russian", "Chinese", "ANSI", "Greek", "Turkish"; the preferences select the
// first when the value is missing.
inline constexpr ValueDef Unicode{Keys::General, "Unicode", ValueKind::String, "Arabic"};
inline constexpr ValueDef Tip{Keys::General, "Tip", ValueKind::Flag, ""};
// The browser page shows each save of the document it previews.
inline constexpr ValueDef RefreshPreviewOnSave{Keys::General, "Refresh Preview on Save", ValueKind::Flag, "1"};

// Recent files, "file1" the newest.
inline constexpr std::array<ValueDef, 4> RecentFiles{{
    {Keys::Recent, "file1", ValueKind::String, ""},
    {Keys::Recent, "file2", ValueKind::String, ""},
    {Keys::Recent, "file3", ValueKind::String, ""},
    {Keys::Recent, "file4", ValueKind::String, ""},
}};

// Publish. The dialog's historical default folder was a Windows web-server folder
// ("C:\program Files\EasyPHP\www\"); here it is the usual document root of a local Apache.
inline constexpr ValueDef PublishPath{Keys::Publish, "Path", ValueKind::String, "/var/www/html/"};
inline constexpr ValueDef PublishUrl{Keys::Publish, "URL", ValueKind::String, "http://localhost/"};

inline constexpr ValueDef SpellDic{Keys::Spell, "Dic", ValueKind::String, ""};
inline constexpr ValueDef SpellAutomatic{Keys::Spell, "Automatic Spell Check", ValueKind::Flag, ""};

// Auto-correction, read and written through IniView (integers as decimal text). The pairs are
// "Original<i>" / "Correction<i>" for i = 0 .. Count-1, see autoOriginal() and autoCorrection().
inline constexpr ValueDef AutoCount{Keys::Auto, "Count", ValueKind::Integer, "0"};
inline constexpr ValueDef AutoEnabled{Keys::Auto, "Enabled", ValueKind::Flag, "1"};
inline constexpr ValueDef AutoIgnoreCase{Keys::Auto, "IgnoreCase", ValueKind::Flag, "1"};
inline constexpr ValueDef AutoMaintainCase{Keys::Auto, "MaintainCase", ValueKind::Flag, "1"};
inline constexpr ValueDef AutoCorrectOnMouseDown{Keys::Auto, "CorrectOnMouseDown", ValueKind::Flag, "1"};
inline constexpr ValueDef AutoPlaySound{Keys::Auto, "PlaySound", ValueKind::Flag, "0"};
inline constexpr ValueDef AutoFile{Keys::Auto, "File", ValueKind::Flag, "0"};
inline constexpr ValueDef AutoBeep{Keys::Auto, "Beep", ValueKind::Flag, "1"};
// The historical default was the Windows "tada" sound; there is no such file to point at here, so
// the default is empty and choosing "File" without a name plays nothing.
inline constexpr ValueDef AutoFileName{Keys::Auto, "FileName", ValueKind::String, ""};

// The wall-clock time a PHP script may run before the engine stops it, in seconds; 0 for no limit.
inline constexpr ValueDef PhpTimeLimit{Keys::Php, "Time Limit", ValueKind::Integer, "30"};
// PHP documents are compiled (never run) after each pause in typing, and their errors shown.
inline constexpr ValueDef CheckPhpWhileTyping{Keys::Php, "Check While Typing", ValueKind::Flag, "1"};

QString autoOriginal(int i);   // "Original<i>"
QString autoCorrection(int i); // "Correction<i>"

// The three REG_DWORD values under each highlighter attribute subkey.
inline constexpr const char *AttributeBackground = "Background";
inline constexpr const char *AttributeForeground = "Foreground";
inline constexpr const char *AttributeStyle = "Style";
// Bits of "Style".
inline constexpr int StyleBold = 1;
inline constexpr int StyleItalic = 2;
inline constexpr int StyleUnderline = 4;
inline constexpr int StyleStrikeOut = 8;
} // namespace Values

// Typed access to the catalogue. A value type: copy it freely, it only refers to the store.
class Settings
{
public:
    explicit Settings(RegistryStore &store);
    // Over RegistryStore::instance().
    static Settings global();

    RegistryStore &store() const { return *m_store; }

    bool exists(const ValueDef &def) const;
    // The stored text, or the default when the value is missing.
    QString read(const ValueDef &def) const;
    void write(const ValueDef &def, const QString &text);

    // On only when the text is exactly "1".
    bool flag(const ValueDef &def) const;
    void setFlag(const ValueDef &def, bool on);
    // Throws ConvertError("'x' is not a valid integer value") when the text is not a whole number.
    int integer(const ValueDef &def) const;
    void setInteger(const ValueDef &def, int value);
    // Throws ConvertError("'x' is not a valid color value") on an empty or unknown text.
    TColor color(const ValueDef &def) const;
    void setColor(const ValueDef &def, TColor color);

    // k = 1 .. 4; empty when that entry is missing.
    QString recentFile(int k) const;
    bool hasRecentFile(int k) const;
    // Moves path to "file1" (or inserts it there); the entries above its old place move down one,
    // the fourth falls out. Paths compare exactly.
    void addRecentFile(const QString &path);

    // A highlighter attribute as stored; a missing subkey or value leaves its field empty so the
    // caller keeps the attribute's current setting. So does a text that is not a whole number,
    // which is listed in unreadable.
    struct AttributeStyle
    {
        std::optional<TColor> background;
        std::optional<TColor> foreground;
        std::optional<int> style;
        QStringList unreadable;
    };
    AttributeStyle attribute(const char *highlighterKey, const QString &attribute) const;
    void setAttribute(const char *highlighterKey, const QString &attribute, TColor background,
                      TColor foreground, int style);

private:
    RegistryStore *m_store;
};
