/*
 * Writes small JSON texts to disk, has PluginManifest::read parse them, and checks either the
 * parsed fields or the wording of the error. The rows of the data functions supply the texts, and
 * write() stores them under one file name in a folder shared by the whole test object, so a row
 * replaces the text of the row before. The same folder serves to compute the expected library
 * paths.
 */
#include "PluginManifest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using DemoPlayer::PluginManifest;

class tst_PluginManifest : public QObject
{
    Q_OBJECT

private slots:
    void readsAManifest_data();
    void readsAManifest();
    void refusesAnIncompleteManifest_data();
    void refusesAnIncompleteManifest();
    void refusesAMissingFile();

private:
    QString write(const QByteArray& contents);

    QTemporaryDir folder;
};

// Returns a value, so it can't use QVERIFY, which returns without one; a failure ends the program
// through qFatal instead. The file is closed, and its bytes flushed, when `file` goes out of
// scope, before the caller reads it.
QString tst_PluginManifest::write(const QByteArray& contents)
{
    const QString path = folder.filePath(QStringLiteral("plugin.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void tst_PluginManifest::readsAManifest_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QString>("libraryPath");

    QTest::newRow("file name beside the manifest") << QByteArray("libA.so") << folder.filePath("libA.so");
    // The folder "sub" is not created, so the path has to be resolved as text:
    // "sub/../sub/libA.so" becomes "sub/libA.so" under the manifest's folder.
    QTest::newRow("path below the manifest")
        << QByteArray("sub/../sub/libA.so") << folder.filePath("sub/libA.so");
    QTest::newRow("absolute path") << QByteArray("/opt/player/libA.so")
                                   << QStringLiteral("/opt/player/libA.so");
}

void tst_PluginManifest::readsAManifest()
{
    QFETCH(QByteArray, library);
    QFETCH(QString, libraryPath);
    // The library text is pasted in without JSON escaping, so a row must not contain a quote or
    // backslash.
    const QString path = write(R"({"library": ")" + library + R"(", "identifier": "com.example.a",
                                  "interfaces": ["com.example.one", "com.example.two"]})");

    QString error;
    const std::optional<PluginManifest> manifest = PluginManifest::read(path, &error);

    // Must come before the comparisons: it leaves the test on an empty optional, which they would
    // otherwise dereference.
    QVERIFY2(manifest, qPrintable(error));
    QCOMPARE(manifest->libraryPath, QDir::cleanPath(libraryPath));
    QCOMPARE(manifest->identifier, QStringLiteral("com.example.a"));
    QCOMPARE(manifest->interfaces, QStringList({"com.example.one", "com.example.two"}));
}

void tst_PluginManifest::refusesAnIncompleteManifest_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");

    // Expected whichever field is at fault, even when the library itself is present, because one
    // message covers the required fields.
    const QString fields = QStringLiteral("needs a \"library\"");
    QTest::newRow("not JSON") << QByteArray("library = libA.so") << QStringLiteral("not a JSON object");
    QTest::newRow("an array") << QByteArray(R"(["libA.so"])") << QStringLiteral("not a JSON object");
    QTest::newRow("no library") << QByteArray(R"({"identifier": "a", "interfaces": ["i"]})") << fields;
    QTest::newRow("blank library") << QByteArray(
                                          R"({"library": " ", "identifier": "a", "interfaces": ["i"]})")
                                   << fields;
    QTest::newRow("no identifier") << QByteArray(R"({"library": "libA.so", "interfaces": ["i"]})") << fields;
    QTest::newRow("no interfaces") << QByteArray(R"({"library": "libA.so", "identifier": "a"})") << fields;
    QTest::newRow("empty interfaces")
        << QByteArray(R"({"library": "libA.so", "identifier": "a", "interfaces": []})") << fields;
    // One bad entry refuses the whole list, although "i" before it is valid.
    QTest::newRow("interface not text")
        << QByteArray(R"({"library": "libA.so", "identifier": "a", "interfaces": ["i", 7]})") << fields;
    QTest::newRow("empty interface")
        << QByteArray(R"({"library": "libA.so", "identifier": "a", "interfaces": [""]})") << fields;
    QTest::newRow("interfaces not a list")
        << QByteArray(R"({"library": "libA.so", "identifier": "a", "interfaces": "i"})") << fields;
}

void tst_PluginManifest::refusesAnIncompleteManifest()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    const QString path = write(contents);

    QString error;
    QVERIFY(!PluginManifest::read(path, &error));

    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void tst_PluginManifest::refusesAMissingFile()
{
    // write() uses another name, so nothing exists at this path.
    const QString path = folder.filePath(QStringLiteral("missing.json"));
    QString error;

    QVERIFY(!PluginManifest::read(path, &error));

    QVERIFY2(error.startsWith(QStringLiteral("cannot read ") + path), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_PluginManifest)
#include "tst_PluginManifest.moc"
