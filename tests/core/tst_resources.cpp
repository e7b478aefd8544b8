// The resources folder and the pictures built into the program.
#include "core/resources.h"

#include <QTemporaryDir>
#include <QtTest>

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void folderLiesBesideTheExecutable();
    void picturesShowWithoutTheResourcesFolder();
};

void TestResources::folderLiesBesideTheExecutable()
{
    // An empty setting selects the default folder, resources beside the executable.
    setResourcesFolder(QString());
    QCOMPARE(resourcesFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/resources"));
}

void TestResources::picturesShowWithoutTheResourcesFolder()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // An empty folder holds no picture files, so the expected sizes show the pictures come from
    // the program itself.
    setResourcesFolder(empty.path());
    QCOMPARE(Pictures::books().size(), QSize(16, 16));
    QCOMPARE(Pictures::tosselo().size(), QSize(163, 148));
    QCOMPARE(Pictures::logo_velcaro().size(), QSize(600, 158));
    // Read once and kept.
    QCOMPARE(Pictures::books().cacheKey(), Pictures::books().cacheKey());
    // Set back to the default so later code sees the usual folder.
    setResourcesFolder(QString());
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
