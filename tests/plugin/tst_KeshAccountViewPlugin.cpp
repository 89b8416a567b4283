/*
 * Checks the plug-in class directly: its reference counting, the interfaces and casts it answers,
 * its meta-object, its failure to construct and the types it registers. Tests create it with new
 * on a TestPluginContext and end its life with release(), never with delete. Counts on the fake
 * services are read before construction and again at the end, so a reference kept by mistake shows
 * as a difference. The data-driven tests use an empty part name for a request that must be
 * refused.
 */
#include "CannotInitializeException.h"
#include "FakeTrovaServices.h"
#include "InterfaceIds.h"
#include "KeshAccountViewPlugin.h"
#include "TestPluginContext.h"

#include <QApplication>
#include <QMetaMethod>
#include <QTest>

using KeshTest::TestPluginContext;
using OrbelPlayerX::KeshAccountViewPlugin;

namespace {

// Everything the plug-in leaves behind once deferred deletions have run.
QWidgetList remainingTopLevelWidgets()
{
    // Objects passed to deleteLater() stay alive until this event is delivered, and no event loop
    // is running here, so without it they would still be listed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QApplication::topLevelWidgets();
}

// Looks a type up by its name at run time. Both branches give QMetaType::UnknownType for a name
// nobody registered.
int metaTypeIdOf(const char* name)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QMetaType::fromName(name).id();
#else
    return QMetaType::type(name);
#endif
}

} // namespace

class tst_KeshAccountViewPlugin : public QObject
{
    Q_OBJECT

private slots:
    void constructionTakesOneServicesReference();
    void getInterface_data();
    void getInterface();
    void getInterfaceWithNullOutIsInvalidArgument();
    void castAnswersExactlyItsNames_data();
    void castAnswersExactlyItsNames();
    void metaObjectOffersThePlayersSignalsAndSlots();
    void lastReleaseDeletesBetweenTheNotifications();
    void constructionFailureThrowsAndKeepsNothing_data();
    void constructionFailureThrowsAndKeepsNothing();
    void registersTheTypesThatCrossThreads();
};

void tst_KeshAccountViewPlugin::constructionTakesOneServicesReference()
{
    TestPluginContext context;
    KeshTest::FakeTrovaServices* services = context.addFakeServices();
    // Taken before the plug-in exists, as the value the count must return to.
    const int before = services->referenceCount();

    auto* plugin = new KeshAccountViewPlugin(&context);
    // Goes through the Ulvo::Plugin base, which is how a host sees the count.
    QCOMPARE(static_cast<Ulvo::Plugin*>(plugin)->referenceCount(), 1);
    QCOMPARE(plugin->pluginInfo(), nullptr);
    QCOMPARE(plugin->context(), &context);
    // Only a rise is asked for while the plug-in lives; after the release the count must match
    // exactly.
    QVERIFY(services->referenceCount() > before);

    plugin->release();
    QCOMPARE(services->referenceCount(), before);
    QVERIFY(remainingTopLevelWidgets().isEmpty());
}

void tst_KeshAccountViewPlugin::getInterface_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QString>("part");

    QTest::newRow("account view") << QByteArray("com.orbel.playerX.pluginInterface.AccountView")
                                  << "AccountView";
    QTest::newRow("menu") << QByteArray("com.orbel.playerX.pluginInterface.Menu") << "Menu";
    QTest::newRow("startup") << QByteArray("com.orbel.playerX.pluginInterface.Startup") << "Startup";
    // The plug-in uses this interface but does not offer it, so asking for it is refused like an
    // unknown id.
    QTest::newRow("account services") << QByteArray("com.orbel.playerX.pluginInterface.TrovaServices") << "";
    // This id and the next are near misses of the Menu id, one longer and one cut short, so
    // comparing only a common prefix would fail here.
    QTest::newRow("longer") << QByteArray("com.orbel.playerX.pluginInterface.MenuBar") << "";
    QTest::newRow("shorter") << QByteArray("com.orbel.playerX.pluginInterface.Men") << "";
    QTest::newRow("other case") << QByteArray("com.orbel.playerx.plugininterface.menu") << "";
    // A default QByteArray is null, so the test passes a null pointer as the id and not an empty
    // string.
    QTest::newRow("empty") << QByteArray() << "";
}

void tst_KeshAccountViewPlugin::getInterface()
{
    QFETCH(QByteArray, id);
    QFETCH(QString, part);

    TestPluginContext context;
    context.addFakeServices();
    auto* plugin = new KeshAccountViewPlugin(&context);
    // With several base classes, each base can sit at its own address inside the object. A void*
    // loses that information, so the result must be exactly the address that the static_cast
    // gives.
    const QHash<QString, void*> parts{
        {"AccountView", static_cast<OrbelPlayerX::AccountViewInterface*>(plugin)},
        {"Menu", static_cast<OrbelPlayerX::MenuInterface*>(plugin)},
        {"Startup", static_cast<OrbelPlayerX::StartupInterface*>(plugin)},
    };

    // Starts as a non-null marker, so a refused request passes only if getInterface() writes null
    // over it.
    void* out = reinterpret_cast<void*>(0x1);
    const int result =
        plugin->getInterface(Ulvo::StandardString(id.isNull() ? nullptr : id.constData()), &out);
    // 0 means the interface was handed out, 3 that the id is not offered. For "Menu" this expects
    // 0 and the MenuInterface address; for "longer" it expects 3 and null.
    QCOMPARE(result, part.isEmpty() ? 3 : 0);
    QCOMPARE(out, parts.value(part, nullptr));
    // Asking for an interface does not add a reference, so the single release below is enough.
    QCOMPARE(static_cast<Ulvo::Plugin*>(plugin)->referenceCount(), 1);
    plugin->release();
}

void tst_KeshAccountViewPlugin::getInterfaceWithNullOutIsInvalidArgument()
{
    TestPluginContext context;
    context.addFakeServices();
    auto* plugin = new KeshAccountViewPlugin(&context);
    // A missing out pointer gives 1, not the 3 of an unknown id, even though this id is a valid
    // one.
    QCOMPARE(plugin->getInterface(OrbelPlayerX::InterfaceIds::Menu, nullptr), 1);
    plugin->release();
}

void tst_KeshAccountViewPlugin::castAnswersExactlyItsNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("part");

    QTest::newRow("class name") << QByteArray("OrbelPlayerX::KeshAccountViewPlugin") << "QObject";
    // The interface names are answered without their namespace; the qualified spelling is refused
    // further down.
    QTest::newRow("menu") << QByteArray("MenuInterface") << "Menu";
    QTest::newRow("startup") << QByteArray("StartupInterface") << "Startup";
    QTest::newRow("framework plug-in") << QByteArray("Ulvo::Plugin") << "Plugin";
    QTest::newRow("QObject's own") << QByteArray("QObject") << "QObject";
    // Although getInterface() offers the account view, qt_metacast() does not know it by this
    // name.
    QTest::newRow("account view is not answered") << QByteArray("AccountViewInterface") << "";
    QTest::newRow("qualified menu is not answered") << QByteArray("OrbelPlayerX::MenuInterface") << "";
    QTest::newRow("null") << QByteArray() << "";
}

void tst_KeshAccountViewPlugin::castAnswersExactlyItsNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, part);

    TestPluginContext context;
    context.addFakeServices();
    auto* plugin = new KeshAccountViewPlugin(&context);
    const QHash<QString, void*> parts{
        {"QObject", static_cast<QObject*>(plugin)},
        {"Menu", static_cast<OrbelPlayerX::MenuInterface*>(plugin)},
        {"Startup", static_cast<OrbelPlayerX::StartupInterface*>(plugin)},
        {"Plugin", static_cast<Ulvo::Plugin*>(plugin)},
    };
    // A refused name, the null one included, must give a null pointer, which is the default of
    // parts.value().
    QCOMPARE(plugin->qt_metacast(name.isNull() ? nullptr : name.constData()), parts.value(part, nullptr));
    plugin->release();
}

void tst_KeshAccountViewPlugin::metaObjectOffersThePlayersSignalsAndSlots()
{
    const QMetaObject& meta = KeshAccountViewPlugin::staticMetaObject;
    QCOMPARE(meta.className(), "OrbelPlayerX::KeshAccountViewPlugin");

    struct Method
    {
        QMetaMethod::MethodType type;
        const char* signature;
    };
    // Listed in meta-object order, signals first and then slots, because the loop below matches by
    // index: 0 is startRegisterComputer(bool) and 9 is the first slot. The spelling counts too,
    // since connections made by string compare signature text, so adding, moving or respelling a
    // method means changing this table.
    const Method expected[] = {
        {QMetaMethod::Signal, "startRegisterComputer(bool)"},
        {QMetaMethod::Signal, "startDeregisterComputer(std::string)"},
        {QMetaMethod::Signal, "startLogin(QString)"},
        {QMetaMethod::Signal, "startLogout()"},
        {QMetaMethod::Signal, "startConfirmFlip(std::string)"},
        {QMetaMethod::Signal, "startFlipLimitReached(std::string)"},
        {QMetaMethod::Signal, "startDeviceLimitReached(std::string)"},
        {QMetaMethod::Signal, "userHasCanceled()"},
        {QMetaMethod::Signal, "userHasAccepted()"},
        {QMetaMethod::Slot, "registerComputerMenuItemSelected()"},
        {QMetaMethod::Slot, "deregisterComputerMenuItemSelected()"},
        {QMetaMethod::Slot, "queryDeviceStatusSuccess(std::string,bool)"},
        {QMetaMethod::Slot, "registerPresenterCanceled()"},
        {QMetaMethod::Slot, "registerPresenterOk()"},
        {QMetaMethod::Slot, "deregisterPresenterComplete()"},
        {QMetaMethod::Slot,
         "serviceFailure(TrovaServicesInterface::TrovaServiceType,TrovaServicesInterface::TrovaServicesError,"
         "std::string,int)"},
        {QMetaMethod::Slot, "manageDeviceMenuItemSelected()"},
    };
    // Methods inherited from QObject lie before methodOffset() and are left out. Comparing the
    // count first catches a method missing from either side before the loop runs.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), int(std::size(expected)));
    for (int index = 0; index < int(std::size(expected)); ++index) {
        const QMetaMethod method = meta.method(meta.methodOffset() + index);
        QCOMPARE(method.methodSignature(), QByteArray(expected[index].signature));
        QCOMPARE(method.methodType(), expected[index].type);
        if (method.methodType() == QMetaMethod::Slot) {
            // Slots have to be public so that code outside the class can also call them directly.
            QCOMPARE(method.access(), QMetaMethod::Public);
        }
    }
}

void tst_KeshAccountViewPlugin::lastReleaseDeletesBetweenTheNotifications()
{
    TestPluginContext context;
    KeshTest::FakeTrovaServices* services = context.addFakeServices();
    const int servicesBefore = services->referenceCount();
    // Held by its base class, so the last release() has to destroy the whole object through
    // Ulvo::Plugin.
    Ulvo::Plugin* plugin = new KeshAccountViewPlugin(&context);

    bool deletedBetween = false;
    // destroyed is emitted while the object is being torn down. Exactly one notification at that
    // moment means "aboutToBeDeleted" was already sent and "deleted" was not.
    QObject::connect(dynamic_cast<QObject*>(plugin), &QObject::destroyed,
                     [&] { deletedBetween = context.notifications.size() == 1; });
    // The count goes 1, 2, 1, 0, and nothing may be notified before it reaches 0.
    QCOMPARE(plugin->retain(), 2);
    QCOMPARE(plugin->release(), 1);
    QVERIFY(context.notifications.isEmpty());
    QCOMPARE(plugin->release(), 0);

    const QVector<TestPluginContext::Notification> expected{{"aboutToBeDeleted", plugin},
                                                            {"deleted", plugin}};
    QCOMPARE(context.notifications, expected);
    QVERIFY(deletedBetween);
    QCOMPARE(services->referenceCount(), servicesBefore);
}

void tst_KeshAccountViewPlugin::constructionFailureThrowsAndKeepsNothing_data()
{
    QTest::addColumn<QString>("setup");
    // The three setups fail at successive points: nothing offers the services, something offers
    // them but cannot be loaded, or they load and refuse their interface.
    QTest::newRow("no account services") << "none";
    QTest::newRow("services offered but not loadable") << "unloadable";
    QTest::newRow("services withhold their interface") << "withheld";
}

void tst_KeshAccountViewPlugin::constructionFailureThrowsAndKeepsNothing()
{
    QFETCH(QString, setup);

    TestPluginContext context;
    if (setup == "unloadable") {
        // Announces the services' interface id without adding any fake services behind it.
        context.addInfo({"com.orbel.playerX.pluginInterface.TrovaServices"});
    }
    KeshTest::FakeTrovaServices* services = nullptr;
    if (setup == "withheld") {
        services = context.addFakeServices();
        services->setWithholdInterface(true);
    }
    // Only the "withheld" setup has services whose references can be counted.
    const int servicesBefore = services ? services->referenceCount() : 0;

    // Stays empty if nothing is thrown, so the comparison below also catches a constructor that
    // succeeds.
    QString message;
    try {
        // The result is not kept: when a constructor throws, the language frees the memory and
        // there is no object to release.
        new KeshAccountViewPlugin(&context);
    } catch (const OrbelPlayerX::CannotInitializeException& failure) {
        message = failure.what();
    }
    QCOMPARE(message, QString("Failed to initialize constructor."));
    if (services) {
        QCOMPARE(services->referenceCount(), servicesBefore);
    }
    // Widgets created before the failure must be gone as well.
    QVERIFY(remainingTopLevelWidgets().isEmpty());
}

void tst_KeshAccountViewPlugin::registersTheTypesThatCrossThreads()
{
    TestPluginContext context;
    context.addFakeServices();
    auto* plugin = new KeshAccountViewPlugin(&context);
    // Queued calls between threads look argument types up by the names used in the signatures, so
    // the spelling without OrbelPlayerX must be registered beside the full one.
    for (const char* name :
         {"TrovaServicesInterface::TrovaServicesError", "TrovaServicesInterface::TrovaServiceType",
          "OrbelPlayerX::TrovaServicesInterface::TrovaServicesError", "std::string"}) {
        QVERIFY2(metaTypeIdOf(name) != QMetaType::UnknownType, name);
    }
    // Both spellings must lead to the same type. This comes after the loop because qMetaTypeId()
    // can itself register the type and would hide a registration the plug-in had left out.
    QCOMPARE(metaTypeIdOf("TrovaServicesInterface::TrovaServicesError"),
             qMetaTypeId<OrbelPlayerX::TrovaServicesInterface::TrovaServicesError>());
    plugin->release();
}

QTEST_MAIN(tst_KeshAccountViewPlugin)
#include "tst_KeshAccountViewPlugin.moc"
