#include "app/Skins.h"

#include "base/Icons.h"

#include "app/SkinStyleSheet.h"
#include "base/AppError.h"
#include "base/FileDialogs.h"
#include "base/Host.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

// Outside any namespace, as Q_INIT_RESOURCE requires; the resource lives in a static library, so
// nothing would pull it in otherwise.
static void initSkinResource()
{
    Q_INIT_RESOURCE(Skins);
}

namespace {

// The built-in skins and the file names they have always had.
const char *const kStoredNames[3] = {"skin.ini", "tool.in1", "dialog.in1"};
const char *const kDataSetNames[3] = {"bsSkinData1", "ToolSkinData", "DialogSkinData"};

} // namespace

const char *const Skins::kStored = "stored";

QString Skins::storedSkinPath(int dataSet)
{
    return QStringLiteral(":/skins/") + QString::fromLatin1(kStoredNames[dataSet]);
}

Skins::Skins(Host *host, QMainWindow *window, std::function<QString()> siteAddress,
             std::function<void(const QString &)> reportAtStart)
    : QObject(window), m_host(host), m_window(window), m_siteAddress(std::move(siteAddress)),
      m_reportAtStart(std::move(reportAtStart))
{
    setObjectName(QStringLiteral("Skins"));
    initSkinResource();
    for (int i = 0; i < 3; ++i)
        m_data[i].objectName = QString::fromLatin1(kDataSetNames[i]);
    m_od = new FileDialog(FileDialog::Open, QStringLiteral("OD"), window);
    m_od->title = tr("Open file");
    m_od->filter = QStringLiteral("Skins|*.ini|All Files|*.*");

    QAction *load = host->registerAction(QStringLiteral("LoadSkin1"), tr("Load Skin"), QKeySequence(),
                                         QStringLiteral("View"), [this] { LoadSkin2Click(); });
    load->setIcon(Icons::standard(QStyle::SP_DesktopIcon));
    host->addToolButton(1, QStringLiteral("bsSkinSpeedButton3"), load, tr("Load skin..."));
    host->registerAction(QStringLiteral("GetMoreSkins"), tr("Get More Skins"), QKeySequence(), QStringLiteral("View"),
                         [this] { GetMoreSkinsExecute(); });

    m_systemMenu = new QMenu(window);
    m_systemMenu->setObjectName(QStringLiteral("SystemMenu"));
    m_systemMenu->addAction(host->registerAction(QStringLiteral("LoadSkin2"), tr("Load skin..."), QKeySequence(),
                                                 QString(), [this] { LoadSkin1Click(); }));
    m_systemMenu->addAction(host->registerAction(QStringLiteral("Loadstoredskin1"), tr("Load stored skin"),
                                                 QKeySequence(), QString(), [this] { Loadstoredskin1Click(); }));
    QList<QWidget *> bars{window->menuBar()};
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        bars << bar;
    for (QWidget *bar : bars) {
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QWidget::customContextMenuRequested, this,
                [this, bar](const QPoint &pos) { m_systemMenu->popup(bar->mapToGlobal(pos)); });
    }

    host->registerCreateStep(CreateStep::RestoreSkin, [this] { RestoreSkin(); });
}

void Skins::LoadSkinFile(const QString &path)
{
    // Everything is read before anything changes: a bad file or companion leaves the look as it was.
    SkinData next[3];
    next[0].skin = SkinFile::load(path);
    next[0].cleared = false;
    for (int i = 1; i < 3; ++i) {
        const QString companion = skinCompanion(path, QString::fromLatin1(kStoredNames[i]));
        if (!companion.isEmpty()) {
            next[i].skin = SkinFile::load(companion);
            next[i].cleared = false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        next[i].objectName = m_data[i].objectName;
        next[i].styleSheet = next[i].cleared ? QString() : SkinStyleSheet::build(next[i].skin);
        m_data[i] = next[i];
    }
    apply();
}

void Skins::UseStoredSkins()
{
    for (int i = 0; i < 3; ++i) {
        SkinData &data = m_data[i];
        data.skin = SkinFile::load(storedSkinPath(i));
        data.stored = true;
        data.cleared = false;
        data.styleSheet = SkinStyleSheet::build(data.skin);
    }
    apply();
}

void Skins::apply()
{
    // Only the main data set draws; the companions are kept for the windows that would use them.
    if (qApp->styleSheet() != m_data[0].styleSheet)
        qApp->setStyleSheet(m_data[0].styleSheet);
}

void Skins::RestoreSkin()
{
    Settings settings = Settings::global();
    const QString skin = settings.read(Values::Skin);
    if (skin == QLatin1String(kStored) || skin.isEmpty() || !QFileInfo(skin).isFile()) {
        // A skin file that is gone (a drive not mounted) keeps its name: it is used again once it is back.
        UseStoredSkins();
        return;
    }
    try {
        LoadSkinFile(skin);
    } catch (const AppError &e) {
        // Told once: from now on the built-in skin is the one remembered.
        UseStoredSkins();
        settings.write(Values::Skin, QString::fromLatin1(kStored));
        if (m_reportAtStart)
            m_reportAtStart(e.message() + QLatin1Char('\n')
                            + tr("The built-in skin is used instead; load the skin again once it is mended."));
    }
}

void Skins::LoadSkin2Click()
{
    if (m_od->initialDir.isEmpty() && !m_host->AppDir().isEmpty())
        m_od->initialDir = m_host->AppDir() + QStringLiteral("/Skins");
    if (!m_od->execute())
        return;
    const QString path = QFileInfo(m_od->fileName).absoluteFilePath();
    // Remembered even when it cannot be used yet: a skin being written is mended and tried at the
    // next start, which falls back to the built-in skin, once, if it still cannot be used.
    Settings::global().write(Values::Skin, path);
    LoadSkinFile(path);
}

void Skins::LoadSkin1Click()
{
    LoadSkin2Click();
}

void Skins::Loadstoredskin1Click()
{
    UseStoredSkins();
    Settings::global().write(Values::Skin, QString::fromLatin1(kStored));
}

void Skins::GetMoreSkinsExecute()
{
    const QString address = m_siteAddress() + QStringLiteral("/skins/");
    if (m_openUrl) {
        m_openUrl(address);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl(address)))
        throw AppError(tr("The default web browser cannot be started for %1.").arg(address));
}
