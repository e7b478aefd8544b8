// The print service's own answers, read through libcups: a service that cannot be reached is said
// as such, never as a printer that is gone. Every address here leads nowhere.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "printing/printservice.h"

namespace {

// A socket file that nothing listens on, as a print service that ended without removing it
// leaves: connecting to it is refused.
bool leaveDeadSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    qstrcpy(address.sun_path, name.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

// A port on this computer that nothing listens on: taken, never listened on, and let go.
quint16 closedPort()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    const bool taken = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0
                       && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0;
    ::close(fd);
    return taken ? ntohs(address.sin_port) : 0;
}

} // namespace

class TestPrintService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void serviceThatCannotBeReachedIsSaidAsNotRunning_data();
    void serviceThatCannotBeReachedIsSaidAsNotRunning();

private:
    QTemporaryDir m_dir;
    QString m_pages;
};

void TestPrintService::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_pages = m_dir.filePath(QStringLiteral("pages.pdf"));
    QFile pages(m_pages);
    QVERIFY(pages.open(QIODevice::WriteOnly));
    QVERIFY(pages.write("%PDF-1.4\n%%EOF\n") > 0);
}

void TestPrintService::cleanupTestCase()
{
    cupsSetServer(nullptr);
}

void TestPrintService::serviceThatCannotBeReachedIsSaidAsNotRunning_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("no socket") << m_dir.filePath(QStringLiteral("none.sock"));
    const QString dead = m_dir.filePath(QStringLiteral("dead.sock"));
    QVERIFY(leaveDeadSocket(dead));
    QTest::newRow("socket nothing listens on") << dead;
    const quint16 port = closedPort();
    QVERIFY(port != 0);
    QTest::newRow("port nothing listens on") << QStringLiteral("127.0.0.1:%1").arg(port);
}

// Asked after the print dialog, and sent the job: libcups's default connection answers both as a
// printer that does not exist.
void TestPrintService::serviceThatCannotBeReachedIsSaidAsNotRunning()
{
    QFETCH(QString, server);
    cupsSetServer(QFile::encodeName(server).constData());
    QCOMPARE(PrintService::ask(QStringLiteral("Office_A4")).status,
             PrintService::Status::NoService);
    QCOMPARE(PrintService::ask(QStringLiteral("Office_A4/draft")).status,
             PrintService::Status::NoService);
    const PrintService::Job job{QStringLiteral("Office_A4"), m_pages, QStringLiteral("Statement"),
                                {}};
    QCOMPARE(PrintService::send(job).status, PrintService::Status::NoService);
    // Which printers are set up is known of this computer's own print service alone.
    QCOMPARE(PrintService::askService().status, PrintService::Status::NoSuchPrinter);
}

QTEST_GUILESS_MAIN(TestPrintService)
#include "tst_printservice.moc"
