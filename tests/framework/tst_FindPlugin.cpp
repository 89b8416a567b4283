/*
 * Exercises the plug-in lookup of PluginContext with stub plug-ins and an in-memory context. A
 * lookup first considers the loaded plug-ins, reading their descriptions under the context's lock,
 * and takes the matching one whose description has the lowest address. If none matches and loading
 * is allowed, it hands the lowest matching available description to the loader with the lock
 * released. The results seen here are 0 for found, 1 for a null out-pointer and 3 for nothing
 * found, while a loader's own result comes back unchanged.
 */
#include "TestPluginContext.h"
#include "framework/Plugin.h"
#include "framework/PluginContext.h"

#include <QTest>

#include <chrono>
#include <future>
#include <memory>

using Ulvo::PluginContext;
using Ulvo::PluginInfo;

namespace {

const char* const ServicesId = "com.orbel.playerX.pluginInterface.TrovaServices";

// A loaded plug-in that can tell whether the context's lock was held while the lookup read its description.
class StubPlugin : public Ulvo::Plugin
{
public:
    explicit StubPlugin(PluginContext* context)
        : Ulvo::Plugin(context)
    {}

    int getInterface(const Ulvo::StandardString&, void** out) override
    {
        *out = nullptr;
        return 3;
    }

    PluginInfo* pluginInfo() override
    {
        // Overwritten on every read, so the flag tells about the latest one.
        lockHeldWhileRead = !lockFreeForOtherThreads(*context());
        return Ulvo::Plugin::pluginInfo();
    }

    // The probe needs a thread of its own because the mutex is recursive: try_lock on the thread
    // that already holds it would succeed and report a held lock as free. Waiting in get() keeps
    // the captured context reference valid and ensures that a lock taken by the probe is released
    // again before this returns.
    static bool lockFreeForOtherThreads(PluginContext& context)
    {
        return std::async(std::launch::async,
                          [&context] {
                              if (!context.lock.try_lock()) {
                                  return false;
                              }
                              context.lock.unlock();
                              return true;
                          })
            .get();
    }

    bool lockHeldWhileRead = false;
};

// Asks for the one interface id used throughout these tests, so that they differ just in the
// context's contents, the out-pointer and whether loading is allowed.
int find(PluginContext& context, Ulvo::Plugin** out, bool loadIfMissing)
{
    return context.findPlugin(out, PluginContext::PluginInterfaceFilter(Ulvo::StandardString(ServicesId)),
                              PluginContext::SimplePluginInfoSelector(), loadIfMissing);
}

} // namespace

class tst_FindPlugin : public QObject
{
    Q_OBJECT

private slots:
    void nullOutReturnsOneBeforeTakingTheLock();
    void loadedPluginAtLowestInfoAddressIsRetainedOnce();
    void earliestOfEqualInfosWins();
    void readsLoadedPluginsUnderTheLock();
    void filterMatchesOnlyTheExactId_data();
    void filterMatchesOnlyTheExactId();
    void loadsTheLowestAvailableInfoAndPassesItsResultThrough_data();
    void loadsTheLowestAvailableInfoAndPassesItsResultThrough();
    void loadsWithoutHoldingTheLock();
    void withoutLoadingNothingFoundIsThree();
    void nothingAvailableIsThree();
};

// Another thread holds the lock during the call, so an answer within five seconds shows that the
// null check comes first.
void tst_FindPlugin::nullOutReturnsOneBeforeTakingTheLock()
{
    KeshTest::TestPluginContext context;
    std::promise<void> locked;
    std::promise<void> finish;
    std::thread holder([&] {
        boost::lock_guard<boost::recursive_mutex> guard(context.lock);
        locked.set_value();
        finish.get_future().wait();
    });
    locked.get_future().wait();
    auto result = std::async(std::launch::async, [&context] { return find(context, nullptr, true); });
    const bool answered = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Releasing the holder before any check matters: a lookup stuck on the lock can then finish,
    // and no failing check can return while the thread is still joinable, which would terminate
    // the program.
    finish.set_value();
    holder.join();
    QVERIFY2(answered, "findPlugin waited for the lock before checking its out-pointer");
    QCOMPARE(result.get(), 1);
}

void tst_FindPlugin::loadedPluginAtLowestInfoAddressIsRetainedOnce()
{
    KeshTest::TestPluginContext context;
    // Both descriptions sit in one array, which fixes their address order: element 0 is below
    // element 1. The plug-in with the higher one is added first, so picking by order of loading
    // would give the wrong plug-in.
    auto infos = std::make_unique<PluginInfo[]>(2);
    for (int index = 0; index < 2; ++index) {
        infos[index].interfaces.append(Ulvo::StandardString(ServicesId));
    }
    StubPlugin higher(&context);
    StubPlugin lower(&context);
    context.addLoaded(&higher, &infos[1]);
    context.addLoaded(&lower, &infos[0]);

    Ulvo::Plugin* found = nullptr;
    QCOMPARE(find(context, &found, true), 0);
    QCOMPARE(found, static_cast<Ulvo::Plugin*>(&lower));
    // One reference belongs to the stub's creation and one is added for the caller. The plug-in
    // passed over must end with its count unchanged at 1.
    QCOMPARE(lower.referenceCount(), 2);
    QCOMPARE(higher.referenceCount(), 1);
    QVERIFY(context.loadRequests.isEmpty());
}

void tst_FindPlugin::earliestOfEqualInfosWins()
{
    KeshTest::TestPluginContext context;
    // With one description shared by both plug-ins the addresses tie, and the order of loading
    // decides.
    PluginInfo* shared = context.addInfo({ServicesId});
    StubPlugin first(&context);
    StubPlugin second(&context);
    context.addLoaded(&first, shared);
    context.addLoaded(&second, shared);

    Ulvo::Plugin* found = nullptr;
    QCOMPARE(find(context, &found, false), 0);
    QCOMPARE(found, static_cast<Ulvo::Plugin*>(&first));
    QCOMPARE(second.referenceCount(), 1);
}

void tst_FindPlugin::readsLoadedPluginsUnderTheLock()
{
    KeshTest::TestPluginContext context;
    StubPlugin loaded(&context);
    context.addLoaded(&loaded, context.addInfo({ServicesId}));

    Ulvo::Plugin* found = nullptr;
    QCOMPARE(find(context, &found, false), 0);
    QVERIFY(loaded.lockHeldWhileRead);
    // Also checks that the lookup has given the lock back by the time it returns.
    QVERIFY(StubPlugin::lockFreeForOtherThreads(context));
}

void tst_FindPlugin::filterMatchesOnlyTheExactId_data()
{
    QTest::addColumn<QByteArrayList>("interfaces");
    QTest::addColumn<bool>("matches");

    QTest::newRow("listed") << QByteArrayList{"com.orbel.playerX.pluginInterface.Menu", ServicesId} << true;
    QTest::newRow("empty list") << QByteArrayList{} << false;
    QTest::newRow("other case") << QByteArrayList{QByteArray(ServicesId).toLower()} << false;
    QTest::newRow("trailing characters") << QByteArrayList{QByteArray(ServicesId) + " "} << false;
    // Drops the last character, so a comparison that stops at the end of the shorter text would
    // wrongly match.
    QTest::newRow("prefix only") << QByteArrayList{QByteArray(ServicesId).chopped(1)} << false;
}

void tst_FindPlugin::filterMatchesOnlyTheExactId()
{
    QFETCH(QByteArrayList, interfaces);
    QFETCH(bool, matches);

    PluginInfo info;
    for (const QByteArray& id : interfaces) {
        info.interfaces.append(Ulvo::StandardString(id.constData()));
    }
    const PluginContext::PluginInterfaceFilter filter{Ulvo::StandardString(ServicesId)};
    // Calling through the base reference checks the behaviour seen by code that knows just the
    // abstract filter type.
    const PluginContext::AbstractPluginInfoFilter& asBase = filter;
    QCOMPARE(asBase(&info), matches);
}

void tst_FindPlugin::loadsTheLowestAvailableInfoAndPassesItsResultThrough_data()
{
    QTest::addColumn<int>("loaderResult");
    QTest::newRow("loaded") << 0;
    QTest::newRow("host's own failure") << 5;
    QTest::newRow("not found by the host") << 3;
}

void tst_FindPlugin::loadsTheLowestAvailableInfoAndPassesItsResultThrough()
{
    QFETCH(int, loaderResult);

    KeshTest::TestPluginContext context;
    auto infos = std::make_unique<PluginInfo[]>(3);
    infos[0].interfaces.append(Ulvo::StandardString("com.orbel.playerX.pluginInterface.Menu"));
    // Appended from the highest address to the lowest, and element 0 lists another interface. The
    // expected choice, element 1, is thus neither first nor last in the list, nor the lowest
    // address overall, but the lowest that matches.
    for (int index : {2, 1, 0}) {
        if (index > 0) {
            infos[index].interfaces.append(Ulvo::StandardString(ServicesId));
        }
        context.availablePlugins.append(&infos[index]);
    }
    StubPlugin loaded(&context);
    // Sets the out-pointer even for the failing rows, so the test can see that the lookup leaves
    // it as the loader set it.
    context.loader = [&](PluginInfo*, Ulvo::Plugin** out) {
        *out = &loaded;
        return loaderResult;
    };

    Ulvo::Plugin* found = nullptr;
    QCOMPARE(find(context, &found, true), loaderResult);
    QCOMPARE(context.loadRequests, QVector<PluginInfo*>{&infos[1]});
    QCOMPARE(found, static_cast<Ulvo::Plugin*>(&loaded));
    // Still the creation reference alone: unlike for a plug-in already loaded, the lookup adds
    // none to what the loader returns.
    QCOMPARE(loaded.referenceCount(), 1);
}

void tst_FindPlugin::loadsWithoutHoldingTheLock()
{
    KeshTest::TestPluginContext context;
    context.addInfo({ServicesId});
    bool lockFree = false;
    // The probe runs inside the loader, the moment at which a lock still held by the lookup would
    // block other threads.
    context.loader = [&](PluginInfo*, Ulvo::Plugin**) {
        lockFree = StubPlugin::lockFreeForOtherThreads(context);
        return 3;
    };
    Ulvo::Plugin* found = nullptr;
    QCOMPARE(find(context, &found, true), 3);
    QVERIFY(lockFree);
}

void tst_FindPlugin::withoutLoadingNothingFoundIsThree()
{
    KeshTest::TestPluginContext context;
    context.addInfo({ServicesId});
    // A marker that is never dereferenced. Unlike a null start value, it reveals whether the
    // lookup writes to the out-pointer when it finds nothing. The context does offer a matching
    // description, so just the false argument prevents a load.
    Ulvo::Plugin* untouched = reinterpret_cast<Ulvo::Plugin*>(0x1);
    QCOMPARE(find(context, &untouched, false), 3);
    QCOMPARE(untouched, reinterpret_cast<Ulvo::Plugin*>(0x1));
    QVERIFY(context.loadRequests.isEmpty());
}

void tst_FindPlugin::nothingAvailableIsThree()
{
    KeshTest::TestPluginContext context;
    context.addInfo({"com.orbel.playerX.pluginInterface.Menu"});
    Ulvo::Plugin* found = nullptr;
    QCOMPARE(find(context, &found, true), 3);
    QVERIFY(context.loadRequests.isEmpty());
    QCOMPARE(found, nullptr);
}

QTEST_GUILESS_MAIN(tst_FindPlugin)
#include "tst_FindPlugin.moc"
