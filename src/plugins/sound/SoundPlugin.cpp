#include "prefs/SoundPlayer.h"

#include <QObject>
#include <QSoundEffect>
#include <QUrl>

// Plays the correction sound with Qt Multimedia; one effect, created with the plugin.
class SoundPlugin : public QObject, public SoundPlayer
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundPlayer_iid)
    Q_INTERFACES(SoundPlayer)

public:
    void play(const QString &fileName) override
    {
        if (!m_effect)
            m_effect = new QSoundEffect(this);
        const QUrl source = QUrl::fromLocalFile(fileName);
        if (m_effect->source() != source)
            m_effect->setSource(source);
        m_effect->play();
    }

private:
    QSoundEffect *m_effect = nullptr;
};

#include "SoundPlugin.moc"
