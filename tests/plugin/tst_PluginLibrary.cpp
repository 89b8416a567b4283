/*
 * Loads the built library once, resolves its entry function and has each test obtain a plug-in
 * through it, or fail to. From there the tests use only base-class pointers and interface ids,
 * with interfaceOf() turning an id into a typed pointer. A test that gets a plug-in releases it
 * before returning, so that the library can be unloaded at the end.
 */
#include "AccountViewInterface.h"
#include "CannotInitializeException.h"
#include "FakeTrovaServices.h"
#include "MenuInterface.h"
#include "StartupInterface.h"
#include "TestPluginContext.h"

#include <QLibrary>
#include <QSignalSpy>
#include <QTest>

// The contract with the player: the built library, loaded as a host loads it, driven only through
// `_getPlugin` and the interfaces a host has.
class tst_PluginLibrary : public QObject
{
    Q_OBJECT

    using GetPlugin = int (*)(Ulvo::PluginContext*, Ulvo::Plugin**);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void handsOutAReferenceCountedPlugin();
    void offersItsThreeInterfaces();
    void startupRunsThroughTheStartupInterface();
    void nullOutPointerIsInvalidArgument();
    void constructionFailureIsCaughtByTypeInTheHost_data();
    void constructionFailureIsCaughtByTypeInTheHost();

private:
    template <class Interface>
    Interface* interfaceOf(Ulvo::Plugin* plugin, const char* id);

    // The path comes from a macro that must be defined as a string literal when this test is
    // compiled.
    QLibrary library{QStringLiteral(KESH_ACCOUNT_VIEW_PLUGIN_PATH)};
    GetPlugin getPlugin = nullptr;
};

// Runs before the tests; if a check in it fails, Qt Test skips them, so they can rely on getPlugin
// being set.
void tst_PluginLibrary::initTestCase()
{
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    // Looked up by its plain name, so the library must export it unmangled. The cast is unchecked:
    // GetPlugin has to match the real signature.
    getPlugin = reinterpret_cast<GetPlugin>(library.resolve("_getPlugin"));
    QVERIFY(getPlugin);
}

void tst_PluginLibrary::cleanupTestCase()
{
    // No plug-in may be alive here, as its code goes away with the library.
    QVERIFY(library.unload());
}

// Gives null when the id is refused. The cast from void* adjusts nothing, so Interface must be the
// very type that the id stands for.
template <class Interface>
Interface* tst_PluginLibrary::interfaceOf(Ulvo::Plugin* plugin, const char* id)
{
    void* out = nullptr;
    return plugin->getInterface(Ulvo::StandardString(id), &out) == 0 ? static_cast<Interface*>(out) : nullptr;
}

void tst_PluginLibrary::handsOutAReferenceCountedPlugin()
{
    KeshTest::TestPluginContext context;
    KeshTest::FakeTrovaServices* services = context.addFakeServices();
    const int servicesBefore = services->referenceCount();

    Ulvo::Plugin* plugin = nullptr;
    QCOMPARE(getPlugin(&context, &plugin), 0);
    QVERIFY(plugin);
    QCOMPARE(plugin->referenceCount(), 1);
    QCOMPARE(plugin->context(), &context);

    QCOMPARE(plugin->release(), 0);
    // One notification before the deletion and one after it.
    QCOMPARE(context.notifications.size(), 2);
    QCOMPARE(services->referenceCount(), servicesBefore);
}

void tst_PluginLibrary::offersItsThreeInterfaces()
{
    KeshTest::TestPluginContext context;
    context.addFakeServices();
    Ulvo::Plugin* plugin = nullptr;
    QCOMPARE(getPlugin(&context, &plugin), 0);

    auto* accountView = interfaceOf<OrbelPlayerX::AccountViewInterface>(
        plugin, "com.orbel.playerX.pluginInterface.AccountView");
    auto* menu = interfaceOf<OrbelPlayerX::MenuInterface>(plugin, "com.orbel.playerX.pluginInterface.Menu");
    auto* startup =
        interfaceOf<OrbelPlayerX::StartupInterface>(plugin, "com.orbel.playerX.pluginInterface.Startup");
    QVERIFY(accountView && menu && startup);
    QCOMPARE(interfaceOf<void>(plugin, "com.orbel.playerX.pluginInterface.TrovaServices"), nullptr);

    QObject* menuObject = menu->menuObject();
    // The menu object and the account view are one and the same object, seen through different
    // bases.
    QCOMPARE(menuObject, static_cast<QObject*>(accountView));
    QCOMPARE(menuObject->metaObject()->className(), "OrbelPlayerX::KeshAccountViewPlugin");
    // Compares against the Ulvo::Plugin part's own address, which need not equal that of the
    // QObject.
    QCOMPARE(menuObject->qt_metacast("Ulvo::Plugin"), static_cast<void*>(plugin));
    // indexOfSignal() and indexOfSlot() return -1 for an unknown signature, and 0 is a valid
    // index.
    QVERIFY(menuObject->metaObject()->indexOfSignal("userHasAccepted()") >= 0);
    QVERIFY(menuObject->metaObject()->indexOfSlot("registerComputerMenuItemSelected()") >= 0);
    plugin->release();
}

void tst_PluginLibrary::startupRunsThroughTheStartupInterface()
{
    KeshTest::TestPluginContext context;
    KeshTest::FakeTrovaServices* services = context.addFakeServices();
    Ulvo::Plugin* plugin = nullptr;
    QCOMPARE(getPlugin(&context, &plugin), 0);
    // Drops any calls recorded during construction, so the list below holds only those from
    // startup().
    services->clearCalls();

    interfaceOf<OrbelPlayerX::StartupInterface>(plugin, "com.orbel.playerX.pluginInterface.Startup")
        ->startup();
    QCOMPARE(services->calls(), (QStringList{"setStartupQuery(true)", "queryDeviceStatus"}));
    QCOMPARE(plugin->referenceCount(), 2);
    services->deliver(KeshTest::ServiceAnswer::deviceStatus("ana@example.com", true));
    QCOMPARE(plugin->referenceCount(), 1);
    plugin->release();
}

void tst_PluginLibrary::nullOutPointerIsInvalidArgument()
{
    KeshTest::TestPluginContext context;
    context.addFakeServices();
    // Reported by the return code 1, whereas a failed construction throws.
    QCOMPARE(getPlugin(&context, nullptr), 1);
    QVERIFY(context.notifications.isEmpty());
}

void tst_PluginLibrary::constructionFailureIsCaughtByTypeInTheHost_data()
{
    QTest::addColumn<bool>("withContext");
    QTest::newRow("context without account services") << true;
    QTest::newRow("no context") << false;
}

void tst_PluginLibrary::constructionFailureIsCaughtByTypeInTheHost()
{
    QFETCH(bool, withContext);

    KeshTest::TestPluginContext context;
    // A marker that must survive: when construction fails, the out pointer is left as it was,
    // unlike getInterface(), which writes null on refusal.
    Ulvo::Plugin* plugin = reinterpret_cast<Ulvo::Plugin*>(0x1);
    QString caught;
    try {
        getPlugin(withContext ? &context : nullptr, &plugin);
    } catch (const OrbelPlayerX::CannotInitializeException& failure) {
        caught = failure.what();
    }
    QCOMPARE(caught, QString("Failed to initialize constructor."));
    QCOMPARE(plugin, reinterpret_cast<Ulvo::Plugin*>(0x1));
}

QTEST_MAIN(tst_PluginLibrary)
#include "tst_PluginLibrary.moc"
