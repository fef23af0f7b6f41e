// The skin files a user installs into the skins folder: read, pictures looked up beside the file,
// and turned into the program's style sheet, whose rules a value must never break out of.
#include "app/SkinFile.h"
#include "app/SkinStyleSheet.h"
#include "base/AppError.h"

#include "FuzzSupport.h"

#include <QDir>
#include <QFile>

namespace {

// True when the braces of the style sheet pair up outside its quoted texts.
bool balanced(const QString &sheet)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        const QChar c = sheet[i];
        if (quoted) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('{')) {
            if (++depth > 1)
                return false;
        } else if (c == QLatin1Char('}')) {
            if (--depth < 0)
                return false;
        }
    }
    return depth == 0 && !quoted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Pictures the seeds name, one with characters a style sheet would take as its own.
    static const QString folder = [] {
        const QString path = Fuzz::scratchFolder() + QStringLiteral("/skin");
        QDir().mkpath(path);
        for (const char *name : {"button.png", "toolbar.png", "statusbar.png", "a\"b) {x}.png"}) {
            QFile file(path + QLatin1Char('/') + QString::fromUtf8(name));
            if (!file.open(QIODevice::WriteOnly))
                std::abort();
        }
        return path;
    }();
    try {
        const SkinFile skin = SkinFile::parse(Fuzz::bytes(data, size), folder, QStringLiteral("fuzz.skn"));
        for (const QString &part : skin.parts()) {
            if (!SkinFile::partNames().contains(part))
                std::abort();
            for (auto it = skin.part(part).cbegin(); it != skin.part(part).cend(); ++it) {
                if (!SkinFile::propertyNames().contains(it.key()))
                    std::abort();
            }
        }
        skin.isEmpty();
        if (!balanced(SkinStyleSheet::build(skin)))
            std::abort();
    } catch (const AppError &) {
    }
    return 0;
}
