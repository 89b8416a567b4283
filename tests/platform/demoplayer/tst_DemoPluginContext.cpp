/*
 * Checks how a plug-in context turns the JSON manifests of a folder into descriptions, loads a
 * described plug-in on request and unloads its library afterwards. The usual path is to write a
 * manifest into the fixture's temporary folder, call refreshAvailablePlugins() to fill the list,
 * and then pick a description by index. Loading hands out a counted reference; giving the last one
 * back ends the plug-in, while its library stays in the process until unloadUnusedPlugins().
 * Results are integers with 0 for success, and the explanations collect in the fixture's problems
 * list.
 */
#include "DemoPluginContext.h"
#include "HostTesting.h"

#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using DemoPlayer::DemoPluginContext;

namespace {

const char* const ServicesId = "com.orbel.playerX.pluginInterface.TrovaServices";
const char* const AccountViewId = "com.orbel.playerX.pluginInterface.AccountView";

// A context on a plug-in folder of the test's own, which notes every problem the context reports.
class ContextFixture
{
public:
    // An empty argument selects the temporary folder. That works because folder is declared before
    // context and is therefore constructed first.
    explicit ContextFixture(const QString& pluginFolder = QString())
        : context(std::make_unique<DemoPluginContext>(pluginFolder.isEmpty() ? folder.path() : pluginFolder))
    {
        // The reporter keeps a pointer to this fixture, so the fixture has to stay where it was
        // built for as long as the context lives.
        context->setReporter([this](const QString& problem) { problems.append(problem); });
    }

    // The identifier is derived from the name: "services" becomes com.example.services. Some
    // expected problem texts and the duplicate manifest below spell that result out.
    void describe(const QString& name, const QString& library, const QStringList& interfaces)
    {
        HostTesting::writeManifest(folder.path(), name, library, QStringLiteral("com.example.") + name,
                                   interfaces);
    }

    // The name also decides the file, services.json, which a later test removes by that name.
    void describeServices()
    {
        describe(QStringLiteral("services"), HostTesting::servicesLibrary(),
                 {ServicesId, QStringLiteral("com.orbel.playerX.pluginInterface.TrovaServicesControl")});
    }

    // The pointer is borrowed from the context's list. The index is valid only after a refresh has
    // filled the list, and a later refresh may drop the description again.
    Ulvo::PluginInfo* info(int index) const { return context->availablePlugins.at(index); }

    // The order of these members matters in both directions. Destruction runs backwards, so the
    // context goes while the list its reporter writes to and the folder it read from still exist.
    QTemporaryDir folder;
    QStringList problems;
    std::unique_ptr<DemoPluginContext> context;
};

QString libraryOf(const Ulvo::PluginInfo* info)
{
    return QString::fromStdString(info->libraryPath.toStdString());
}

QStringList interfacesOf(const Ulvo::PluginInfo* info)
{
    QStringList ids;
    for (const Ulvo::StandardString& id : info->interfaces.toVector()) {
        ids.append(QString::fromStdString(id.toStdString()));
    }
    return ids;
}

} // namespace

class tst_DemoPluginContext : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void describesThePluginsOfTheBuildWithoutLoadingThem();
    void skipsAndReportsWhatItCannotUse_data();
    void skipsAndReportsWhatItCannotUse();
    void reportsAMissingFolder();
    void loadsAPluginAndUnloadsItsLibraryWhenItIsGone();
    void findsAndLoadsThroughTheFrameworkLookup();
    void reportsWhatCannotBeLoaded_data();
    void reportsWhatCannotBeLoaded();
    void refusesWhatItDidNotDescribe();
    void keepsTheDescriptionOfALivePlugin();
    void runsDeferredDeletionsBeforeUnloading();
};

void tst_DemoPluginContext::initTestCase()
{
    // The services would otherwise fall back to the user's own account file.
    QStandardPaths::setTestModeEnabled(true);
}

// Uses the folder with the manifests of the real build instead of the temporary one. Qt Test runs
// the slots in their declared order, so no earlier test here has loaded either library when the
// last checks ask the system about them.
void tst_DemoPluginContext::describesThePluginsOfTheBuildWithoutLoadingThem()
{
    ContextFixture fixture(HostTesting::pluginFolder());

    QCOMPARE(fixture.context->refreshAvailablePlugins(), 0);

    QCOMPARE(fixture.context->availablePlugins.size(), 2);
    QStringList libraries;
    QStringList interfaces;
    // Libraries and interfaces are pooled over both descriptions, so the checks do not depend on
    // which plug-in is listed first.
    for (Ulvo::PluginInfo* info : fixture.context->availablePlugins.toVector()) {
        libraries.append(libraryOf(info));
        interfaces.append(interfacesOf(info));
    }
    QVERIFY(libraries.contains(HostTesting::servicesLibrary()));
    QVERIFY(libraries.contains(HostTesting::accountViewLibrary()));
    for (const char* id :
         {ServicesId, "com.orbel.playerX.pluginInterface.TrovaServicesControl", AccountViewId,
          "com.orbel.playerX.pluginInterface.Menu", "com.orbel.playerX.pluginInterface.Startup"}) {
        QVERIFY2(interfaces.contains(QLatin1String(id)), id);
    }
    QVERIFY(!HostTesting::isLoadedBySystem(HostTesting::servicesLibrary()));
    QVERIFY(!HostTesting::isLoadedBySystem(HostTesting::accountViewLibrary()));
    QVERIFY(fixture.problems.isEmpty());
}

void tst_DemoPluginContext::skipsAndReportsWhatItCannotUse_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("problem");

    // The text ends right after the colon, so the object has neither a value nor a closing brace
    // and cannot be parsed.
    QTest::newRow("broken manifest") << QStringLiteral("broken") << QByteArray("{\"library\": ")
                                     << QStringLiteral("not a JSON object");
    // Manifests are read in name order; the later one is the one left out.
    QTest::newRow("second manifest of one plug-in")
        << QStringLiteral("zz-services-again")
        << QByteArray(R"({"library": "other.so", "identifier": "com.example.services", "interfaces": ["x"]})")
        << QStringLiteral("names the plug-in com.example.services a second time");
}

// Each row puts one unusable manifest next to the good services.json. For the duplicate row that
// is zz-services-again.json, which sorts after services.json, so the good one is read first and
// wins.
void tst_DemoPluginContext::skipsAndReportsWhatItCannotUse()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, problem);
    ContextFixture fixture;
    fixture.describeServices();
    QFile file(fixture.folder.filePath(name + QStringLiteral(".json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    // A bad manifest is reported but does not fail the refresh, so the result is still 0 and the
    // good plug-in stays available.
    QCOMPARE(fixture.context->refreshAvailablePlugins(), 0);

    QCOMPARE(fixture.context->availablePlugins.size(), 1);
    QCOMPARE(libraryOf(fixture.info(0)), HostTesting::servicesLibrary());
    QCOMPARE(fixture.problems.size(), 1);
    QVERIFY2(fixture.problems.first().contains(file.fileName()), qPrintable(fixture.problems.first()));
    QVERIFY2(fixture.problems.first().contains(problem), qPrintable(fixture.problems.first()));
}

void tst_DemoPluginContext::reportsAMissingFolder()
{
    ContextFixture fixture(QStringLiteral("/nonexistent/plugins"));

    // Unlike a single bad manifest, a missing folder fails the whole refresh with its own result
    // code.
    QCOMPARE(fixture.context->refreshAvailablePlugins(), int(DemoPluginContext::NotFound));

    QCOMPARE(fixture.context->availablePlugins.size(), 0);
    QCOMPARE(fixture.problems, QStringList({"the plug-in folder /nonexistent/plugins does not exist"}));
}

// Follows one plug-in through its whole life: described, loaded, released, and finally its library
// unloaded.
void tst_DemoPluginContext::loadsAPluginAndUnloadsItsLibraryWhenItIsGone()
{
    ContextFixture fixture;
    fixture.describeServices();
    fixture.context->refreshAvailablePlugins();

    Ulvo::Plugin* plugin = nullptr;
    QCOMPARE(fixture.context->loadPlugin(fixture.info(0), &plugin), 0);

    QVERIFY(plugin);
    // The one reference belongs to the caller, so the single release() below brings the count to
    // 0.
    QCOMPARE(plugin->referenceCount(), 1);
    QCOMPARE(plugin->pluginInfo(), fixture.info(0));
    QCOMPARE(plugin->context(), fixture.context.get());
    QCOMPARE(fixture.context->loadedPlugins.toVector(), std::vector<Ulvo::Plugin*>({plugin}));
    QVERIFY(HostTesting::isLoadedBySystem(HostTesting::servicesLibrary()));

    QCOMPARE(plugin->release(), 0);
    QCOMPARE(fixture.context->loadedPlugins.size(), 0);
    // The plug-in has been given up by its last release, so the pointer serves here only as a
    // value to ask about and must not be dereferenced.
    QVERIFY(!fixture.context->isInstantiated(plugin));
    // Releasing the plug-in does not unload its library. That is a separate step, which the next
    // call takes.
    QVERIFY(HostTesting::isLoadedBySystem(HostTesting::servicesLibrary()));

    QCOMPARE(fixture.context->unloadUnusedPlugins(), 0);
    QVERIFY(!HostTesting::isLoadedBySystem(HostTesting::servicesLibrary()));
    QVERIFY(fixture.problems.isEmpty());
}

void tst_DemoPluginContext::findsAndLoadsThroughTheFrameworkLookup()
{
    ContextFixture fixture;
    fixture.describeServices();
    fixture.context->refreshAvailablePlugins();
    const Ulvo::PluginContext::PluginInterfaceFilter filter(ServicesId);

    Ulvo::Plugin* loaded = nullptr;
    // Nothing is loaded yet, so this call has to be allowed to load, which the final true does.
    // The second call passes false and can only succeed by finding the plug-in that is already
    // alive.
    QCOMPARE(fixture.context->findPlugin(&loaded, filter, {}, true), 0);
    Ulvo::Plugin* found = nullptr;
    QCOMPARE(fixture.context->findPlugin(&found, filter, {}, false), 0);

    QVERIFY(loaded);
    QCOMPARE(found, loaded);
    // Each successful lookup adds a reference for its caller, 1 from loading plus 1 from finding,
    // so both pointers need their own release() although they are equal.
    QCOMPARE(loaded->referenceCount(), 2);
    QCOMPARE(fixture.context->loadedPlugins.size(), 1);
    found->release();
    loaded->release();
    QCOMPARE(fixture.context->loadedPlugins.size(), 0);
}

void tst_DemoPluginContext::reportsWhatCannotBeLoaded_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("problem");

    QTest::newRow("no such library") << QStringLiteral("/nonexistent/libGone.so")
                                     << int(DemoPluginContext::LibraryNotLoaded)
                                     << QStringLiteral("cannot load /nonexistent/libGone.so");
    // This library can be opened but does not export _getPlugin, so loading fails one step later
    // than in the row above.
    QTest::newRow("no entry point") << HostTesting::libraryWithoutEntryPoint()
                                    << int(DemoPluginContext::NoEntryPoint)
                                    << QStringLiteral("has no entry point _getPlugin");
    // Without account services to find, the account view's constructor throws out of _getPlugin.
    QTest::newRow("plug-in that cannot initialize")
        << HostTesting::accountViewLibrary() << int(DemoPluginContext::InitializationFailed)
        << QStringLiteral(
               "the plug-in com.example.alone cannot initialize (Failed to initialize constructor.)");
}

// All rows use the name "alone", which gives the identifier com.example.alone that the last row
// expects in its message.
void tst_DemoPluginContext::reportsWhatCannotBeLoaded()
{
    QFETCH(QString, library);
    QFETCH(int, result);
    QFETCH(QString, problem);
    ContextFixture fixture;
    fixture.describe(QStringLiteral("alone"), library, {AccountViewId});
    fixture.context->refreshAvailablePlugins();

    Ulvo::Plugin* plugin = nullptr;
    QCOMPARE(fixture.context->loadPlugin(fixture.info(0), &plugin), result);

    QVERIFY(!plugin);
    QCOMPARE(fixture.context->loadedPlugins.size(), 0);
    QCOMPARE(fixture.problems.size(), 1);
    QVERIFY2(fixture.problems.first().contains(problem), qPrintable(fixture.problems.first()));
    // In the later rows the library had already been opened when loading failed. It may linger
    // until this call, so the check that it is gone comes afterwards.
    QCOMPARE(fixture.context->unloadUnusedPlugins(), 0);
    QVERIFY(!fixture.context->isLibraryLoaded(library));
}

void tst_DemoPluginContext::refusesWhatItDidNotDescribe()
{
    ContextFixture fixture;
    fixture.describeServices();
    fixture.context->refreshAvailablePlugins();
    // This description names a library the context knows, yet it is not one of the context's own
    // objects. A matching path must not be enough to load it.
    Ulvo::PluginInfo foreign;
    foreign.libraryPath = Ulvo::StandardString(HostTesting::servicesLibrary().toUtf8().constData());
    Ulvo::Plugin* plugin = nullptr;

    QCOMPARE(fixture.context->loadPlugin(&foreign, &plugin), int(DemoPluginContext::NotFound));
    QCOMPARE(fixture.context->loadPlugin(fixture.info(0), nullptr), int(DemoPluginContext::InvalidArgument));

    QVERIFY(!plugin);
    QVERIFY(!HostTesting::isLoadedBySystem(HostTesting::servicesLibrary()));
}

void tst_DemoPluginContext::keepsTheDescriptionOfALivePlugin()
{
    // A live plug-in points to its description, so a refresh must keep that object at the same
    // address even when its manifest has disappeared.
    ContextFixture fixture;
    fixture.describeServices();
    fixture.context->refreshAvailablePlugins();
    Ulvo::Plugin* plugin = nullptr;
    QCOMPARE(fixture.context->loadPlugin(fixture.info(0), &plugin), 0);
    Ulvo::PluginInfo* const info = plugin->pluginInfo();
    QVERIFY(QFile::remove(fixture.folder.filePath(QStringLiteral("services.json"))));

    fixture.context->refreshAvailablePlugins();

    QCOMPARE(fixture.context->availablePlugins.toVector(), std::vector<Ulvo::PluginInfo*>({info}));
    QCOMPARE(plugin->pluginInfo(), info);
    QCOMPARE(libraryOf(info), HostTesting::servicesLibrary());

    // With the last reference gone nothing needs the description any more, and the next refresh
    // drops it.
    plugin->release();
    fixture.context->refreshAvailablePlugins();
    QCOMPARE(fixture.context->availablePlugins.size(), 0);
}

// deleteLater() only posts an event. If a library were unloaded before that event ran, the
// destructor of an object from that library would be called after its code had gone. No event loop
// runs in this test, so only unloadUnusedPlugins() can have deleted the object, and the QPointer
// turns null when it has.
void tst_DemoPluginContext::runsDeferredDeletionsBeforeUnloading()
{
    ContextFixture fixture;
    QPointer<QObject> leftOver = new QObject;
    leftOver->deleteLater();

    fixture.context->unloadUnusedPlugins();

    QVERIFY(leftOver.isNull());
}

QTEST_MAIN(tst_DemoPluginContext)
#include "tst_DemoPluginContext.moc"
