#include "prefs/TAsSoundInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The correction sound: a new description is the asynchronous beep; a sound file is played by
// the sound plugin, loaded on the first file played (here without a sound device: nothing may
// fail for want of one).
class tst_TAsSoundInfo : public QObject
{
    Q_OBJECT

    // A tenth of a second of silence, 8 kHz mono 8-bit PCM.
    static QByteArray silentWave()
    {
        const quint32 samples = 800;
        QByteArray wav;
        QDataStream out(&wav, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.writeRawData("RIFF", 4);
        out << quint32(36 + samples);
        out.writeRawData("WAVEfmt ", 8);
        out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
        out.writeRawData("data", 4);
        out << samples;
        wav.append(QByteArray(int(samples), char(0x80)));
        return wav;
    }

private slots:
    void newDescription()
    {
        TAsSoundInfo sound;
        QCOMPARE(sound.FileName, QString());
        QCOMPARE(sound.Options, int(TAsSoundInfo::assoAsync));
        QCOMPARE(sound.SoundType, TAsSoundInfo::asstBeep);
        TAsSoundInfo other;
        other.FileName = "x.wav";
        other.SoundType = TAsSoundInfo::asstFileName;
        other.Options = TAsSoundInfo::assoNoWait;
        sound.Assign(other);
        QCOMPARE(sound.FileName, QString("x.wav"));
        QCOMPARE(sound.SoundType, TAsSoundInfo::asstFileName);
        QCOMPARE(sound.Options, int(TAsSoundInfo::assoNoWait));
    }

    void playing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("file");
        QTest::addRow("beep") << int(TAsSoundInfo::asstBeep) << QString();
        QTest::addRow("sound file") << int(TAsSoundInfo::asstFileName) << QString("silence.wav");
        QTest::addRow("missing file: the default beep") << int(TAsSoundInfo::asstFileName) << QString("gone.wav");
    }
    void playing()
    {
        QFETCH(int, type);
        QFETCH(QString, file);
        QTemporaryDir dir;
        QFile wav(dir.filePath("silence.wav"));
        QVERIFY(wav.open(QIODevice::WriteOnly));
        wav.write(silentWave());
        wav.close();
        TAsSoundInfo sound;
        sound.SoundType = TAsSoundInfo::Type(type);
        sound.FileName = file.isEmpty() ? QString() : dir.filePath(file);
        try {
            sound.Play();
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }
};

QTEST_MAIN(tst_TAsSoundInfo)
#include "tst_TAsSoundInfo.moc"
