/*
 * A real socket on the loopback interface plays the server that already answers, and a port that
 * was just released plays the address where nobody does. Both port numbers are filled into the
 * address of the data row before ensureFor() decides whether to start a server, leave the address
 * alone or throw. The outcome is checked by the error text, by isRunning() and, for a started
 * server, by connecting to it. The listening socket has to stay open until ensureFor() has
 * returned.
 */
#include "base/AppError.h"
#include "php/PublishServer.h"

#include <QtTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The fallback web server of Publish: started only for a local address nobody answers at.
class tst_PublishServer : public QObject
{
    Q_OBJECT

private slots:
    void ensureFor_data()
    {
        QTest::addColumn<QString>("address");   // %1: a free port, %2: a port something listens on
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("error");     // the start of the error, "" for none

        QTest::addRow("another machine: left alone") << "http://pub.invalid/" << true << false << "";
        // The port is free, so the scheme alone has to prevent the start, and without an error.
        QTest::addRow("https cannot be served: left alone") << "https://127.0.0.1:%1/" << true << false << "";
        QTest::addRow("something answers already") << "http://127.0.0.1:%2/" << true << false << "";
        QTest::addRow("nothing answers: started") << "http://127.0.0.1:%1/" << true << true << "";
        QTest::addRow("localhost means this machine") << "http://localhost:%1/x/" << true << true << "";
        QTest::addRow("cannot start: the address is named")
            << "http://127.0.0.1:%1/" << false << false << "Nothing answers at http://127.0.0.1:%1/";
    }

    void ensureFor()
    {
        QFETCH(QString, address);
        QFETCH(bool, folderExists);
        QFETCH(bool, started);
        QFETCH(QString, error);

        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        const int busy = bindLoopback(listener);
        QVERIFY(busy > 0);
        // Nothing here calls accept(): the system completes a connection to a listening socket by
        // itself, which is enough to count as an answer.
        QCOMPARE(listen(listener, 1), 0);
        // Chosen while the listener still holds its port, so the two numbers differ.
        const int free = freePort();
        address.replace("%1", QString::number(free)).replace("%2", QString::number(busy));
        error.replace("%1", QString::number(free));
        QTemporaryDir dir;
        const QString folder = folderExists ? dir.path() : dir.path() + "/missing";

        QString thrown;
        // Declared after dir, so the server is destroyed first and its folder exists for as long
        // as it runs.
        PublishServer server;
        try {
            server.ensureFor(address, folder);
        } catch (const AppError &e) {
            thrown = e.message();
        }
        // Closed before the checks, because a failing one returns from the function at once.
        close(listener);
        QVERIFY2(error.isEmpty() ? thrown.isEmpty() : thrown.startsWith(error), qPrintable(thrown));
        QCOMPARE(server.isRunning(), started);
        if (started)
            QVERIFY(PublishServer::answers("127.0.0.1", free));
    }

private:
    static int bindLoopback(int fd)
    {
        // The port is left at 0, which makes bind() pick an unused one; getsockname() then tells
        // which.
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return -1;
        // The port is stored in network byte order: the bytes 1F 90 mean 8080, but would read as
        // 36895 on a little-endian machine without ntohs().
        return ntohs(address.sin_port);
    }

    static int freePort()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const int port = bindLoopback(fd);
        close(fd);
        return port;
    }
};

QTEST_GUILESS_MAIN(tst_PublishServer)
#include "tst_PublishServer.moc"
