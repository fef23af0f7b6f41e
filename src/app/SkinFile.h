#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A skin file: our own ini text whose sections are the skin part names the controls are drawn
// with ("button", "mainmenubar", ...), each holding the look of that part:
//
//   [skin]
//   format=veltrano-skin 1
//   name=Dark
//   [button]
//   background=#3c3f41
//   color=#e8e8e8
//   hover-background=#4b5052
//   image=button.png          ; a picture beside the skin file
//
// The first section must be [skin] with the format line, so that a file of another kind is
// refused rather than half applied. Names are not case-sensitive; ";" and "#" start comments.
class SkinFile
{
public:
    // What a part may set; see SkinStyleSheet for what each becomes.
    static const QStringList &propertyNames();
    // The 26 part names the program's controls use.
    static const QStringList &partNames();
    static QString formatLine() { return QStringLiteral("veltrano-skin 1"); }

    // Reads a skin file; pictures are looked up in the file's folder. Throws AppError saying what
    // is wrong (unreadable, not a skin of ours, a bad line, a missing picture).
    static SkinFile load(const QString &path);
    // The same from text; folder is where its pictures lie. name says which file in messages.
    static SkinFile parse(const QByteArray &text, const QString &folder, const QString &name);

    QString name() const { return m_name; }
    QString path() const { return m_path; }
    // The parts in the order the file gives them, and one part's values (property -> value,
    // a picture already as its full path).
    QStringList parts() const { return m_order; }
    QMap<QString, QString> part(const QString &name) const { return m_parts.value(name); }
    bool isEmpty() const;

private:
    QString m_name;
    QString m_path;
    QStringList m_order;
    QMap<QString, QMap<QString, QString>> m_parts;
};

// The companion rule: beside a skin file may lie "tool.in1" and "dialog.in1", the companion
// skins loaded and cleared with it. Returns the companion's path, or empty when it is absent.
QString skinCompanion(const QString &skinPath, const QString &companionName);
