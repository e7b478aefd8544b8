// The resources folder and the cached pictures.
#include "core/resources.h"

#include <QTemporaryDir>
#include <QtTest>

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void folderLiesBesideTheExecutable();
    void shippedPicturesLoad_data();
    void shippedPicturesLoad();
    void missingPictureIsLookedForAgainThenKept();
};

void TestResources::folderLiesBesideTheExecutable()
{
    setResourcesFolder(QString());
    QCOMPARE(resourcesFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/resources"));
}

void TestResources::shippedPicturesLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::newRow("books") << QStringLiteral("books.png") << QSize(16, 16);
    QTest::newRow("tosselo") << QStringLiteral("tosselo.png") << QSize(163, 148);
    QTest::newRow("logo_velcaro") << QStringLiteral("logo_velcaro.jpg") << QSize(600, 158);
}

void TestResources::shippedPicturesLoad()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QImage picture(QDir(QStringLiteral(MARNU_PROGRAM_RESOURCES)).filePath(file));
    QCOMPARE(picture.size(), size);
}

void TestResources::missingPictureIsLookedForAgainThenKept()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    setResourcesFolder(folder.path());

    QVERIFY(Pictures::books().isNull());
    QVERIFY(Pictures::tosselo().isNull());
    QVERIFY(Pictures::logo_velcaro().isNull());

    const QDir shipped(QStringLiteral(MARNU_PROGRAM_RESOURCES));
    for (const char *name : {"books.png", "tosselo.png", "logo_velcaro.jpg"}) {
        const QString file = QString::fromLatin1(name);
        QVERIFY(QFile::copy(shipped.filePath(file), QDir(folder.path()).filePath(file)));
    }
    QCOMPARE(Pictures::books().size(), QSize(16, 16));
    QCOMPARE(Pictures::tosselo().size(), QSize(163, 148));
    QCOMPARE(Pictures::logo_velcaro().size(), QSize(600, 158));

    // Once read, a picture no longer needs its file.
    for (const QString &file : QDir(folder.path()).entryList(QDir::Files))
        QVERIFY(QFile::remove(QDir(folder.path()).filePath(file)));
    const qint64 key = Pictures::books().cacheKey();
    QCOMPARE(Pictures::books().cacheKey(), key);
    QVERIFY(!Pictures::tosselo().isNull());
    QVERIFY(!Pictures::logo_velcaro().isNull());
    setResourcesFolder(QString());
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
