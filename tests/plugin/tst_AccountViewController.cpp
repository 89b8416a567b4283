/*
 * Runs the plug-in against fake account services and checks what an answer or a failure does to
 * the two menu items, the startup flag and the plug-in's reference count. A test builds a
 * ControllerFixture, in most cases calls startup(), then has the fake deliver something and reads
 * menu(), references() and the recorded calls. A status query in flight holds one plug-in
 * reference of its own, so the count goes 1, 2, 1 over a normal round trip. The menu items reach
 * the plug-in through PlayerSetup, whose state is static, so the fixture resets it both before and
 * after use.
 */
#include "CommonMenuBar.h"
#include "FakeTrovaServices.h"
#include "KeshAccountViewPlugin.h"
#include "PlayerSetup.h"
#include "TestPluginContext.h"
#include "UrlRecorder.h"

#include <QAction>
#include <QTest>

#include <memory>

using KeshTest::Delivery;
using KeshTest::ServiceAnswer;
using OrbelPlayerX::CommonMenuBar;
using OrbelPlayerX::PlayerSetup;
using Services = OrbelPlayerX::TrovaServicesInterface;

// A host with the player's two menu items and the plug-in, the host holding one reference.
class ControllerFixture
{
public:
    ControllerFixture()
    {
        PlayerSetup::reset();
        PlayerSetup::setMenuAction(CommonMenuBar::RegisterComputerAction, &registerItem);
        PlayerSetup::setMenuAction(CommonMenuBar::DeregisterComputerAction, &deregisterItem);
        plugin = new OrbelPlayerX::KeshAccountViewPlugin(&context);
        // Cleared after construction, so calls() lists only what the test itself sets off and can
        // be compared as a whole.
        services->clearCalls();
    }

    ~ControllerFixture()
    {
        // A status query still out holds a reference of its own; its answer gives it back.
        services->setDelivery(KeshTest::Delivery::InsideCall);
        // pluginAlive() comes first because references() reads the plug-in, which may already be
        // gone. Each delivery gives back one query's reference, so a count of 2 takes one pass.
        // Unasked answers release nothing, so a test that retains the plug-in itself must release
        // it before the fixture ends.
        while (pluginAlive() && references() > 1) {
            services->deliver(ServiceAnswer::deviceStatus("", false));
        }
        // Gives back the host's reference, unless the test has already released it and the plug-in
        // is gone.
        if (pluginAlive()) {
            asPlugin()->release();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // PlayerSetup still points at the two QAction members, which are destroyed right after
        // this body.
        PlayerSetup::reset();
    }

    Ulvo::Plugin* asPlugin() const { return plugin; }
    // Asks the context's notifications, not the plug-in, so the question can still be put after
    // deletion.
    bool pluginAlive() const { return !context.notifications.contains({"deleted", asPlugin()}); }
    int references() const { return asPlugin()->referenceCount(); }
    QString menu() const
    {
        return QStringLiteral("register %1, deregister %2")
            .arg(registerItem.isVisible() ? "shown" : "hidden",
                 deregisterItem.isVisible() ? "shown" : "hidden");
    }

    // Declared first because the initializer of services uses it. The context is also destroyed
    // last, after the menu items.
    KeshTest::TestPluginContext context;
    KeshTest::FakeTrovaServices* services = context.addFakeServices();
    // A new QAction is visible, so menu() starts as "register shown, deregister shown", which no
    // status answer in these tests should leave behind.
    QAction registerItem{"Register this computer"};
    QAction deregisterItem{"Deregister this computer"};
    // Not deleted by the fixture: the plug-in's lifetime hangs on its reference count.
    OrbelPlayerX::KeshAccountViewPlugin* plugin = nullptr;
};

class tst_AccountViewController : public QObject
{
    Q_OBJECT

private slots:
    void startupQueriesTheStatusHoldingAReference();
    void statusAnswerSetsTheMenu_data();
    void statusAnswerSetsTheMenu();
    void withoutTheRegisterItemTheMenuIsLeftAlone();
    void unaskedStatusAnswerReleasesNothing();
    void failureDuringStartupQueryOnlyClearsTheFlag();
    void failedStatusQueryGivesItsReferenceBack();
    void answersFromAnotherThreadArrive_data();
    void answersFromAnotherThreadArrive();
    void outstandingQueryKeepsThePluginAliveUntilItsAnswer();
    void manageDevicesOpensTheConfiguredAddressUnchanged();
};

void tst_AccountViewController::startupQueriesTheStatusHoldingAReference()
{
    ControllerFixture host;
    host.plugin->startup();
    // The comparison includes the order: the flag is set before the query goes out.
    QCOMPARE(host.services->calls(), (QStringList{"setStartupQuery(true)", "queryDeviceStatus"}));
    // One reference is the host's, the other belongs to the query.
    QCOMPARE(host.references(), 2);

    host.services->deliver(ServiceAnswer::deviceStatus("ana@example.com", true));
    QCOMPARE(host.references(), 1);
    QCOMPARE(host.services->calls().last(), QString("setStartupQuery(false)"));
    QVERIFY(!host.services->startupQuery());
}

void tst_AccountViewController::statusAnswerSetsTheMenu_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("menu");

    // Deregistering is offered only when the computer is registered and an e-mail is known; the
    // other three combinations offer registering.
    QTest::newRow("registered with an e-mail") << true << "ana@example.com"
                                               << "register hidden, deregister shown";
    QTest::newRow("registered without an e-mail") << true << ""
                                                  << "register shown, deregister hidden";
    QTest::newRow("not registered, e-mail known") << false << "ana@example.com"
                                                  << "register shown, deregister hidden";
    QTest::newRow("not registered, no e-mail") << false << ""
                                               << "register shown, deregister hidden";
}

void tst_AccountViewController::statusAnswerSetsTheMenu()
{
    QFETCH(bool, registered);
    QFETCH(QString, email);
    QFETCH(QString, menu);

    // Starting from both menu states shows that the answer sets both items. From one state alone,
    // a row could pass because the menu already looked right.
    for (const bool startRegistered : {false, true}) {
        ControllerFixture host;
        host.registerItem.setVisible(!startRegistered);
        host.deregisterItem.setVisible(startRegistered);
        host.plugin->startup();
        host.services->deliver(ServiceAnswer::deviceStatus(email.toStdString(), registered));
        QCOMPARE(host.menu(), menu);
    }
}

void tst_AccountViewController::withoutTheRegisterItemTheMenuIsLeftAlone()
{
    ControllerFixture host;
    PlayerSetup::setMenuAction(CommonMenuBar::RegisterComputerAction, nullptr);
    // Hidden beforehand because this answer would normally show the item, so staying hidden proves
    // the menu was not touched.
    host.deregisterItem.setVisible(false);
    host.plugin->startup();
    host.services->deliver(ServiceAnswer::deviceStatus("ana@example.com", true));
    QVERIFY(!host.deregisterItem.isVisible());
    // The query's reference comes back even though there was no menu to update.
    QCOMPARE(host.references(), 1);
}

void tst_AccountViewController::unaskedStatusAnswerReleasesNothing()
{
    ControllerFixture host;
    // No query is out, so the answer may update the menu but must not release; that would drop the
    // host's only reference and delete the plug-in.
    host.services->deliver(ServiceAnswer::deviceStatus("ana@example.com", true));
    QCOMPARE(host.menu(), QString("register hidden, deregister shown"));
    QCOMPARE(host.references(), 1);
    QVERIFY(host.pluginAlive());

    host.plugin->startup();
    host.services->deliver(ServiceAnswer::deviceStatus("ana@example.com", false));
    // The first answer takes the count from 2 to 1; this second one has no query left to settle.
    host.services->deliver(ServiceAnswer::deviceStatus("ana@example.com", false));
    QCOMPARE(host.references(), 1);
}

void tst_AccountViewController::failureDuringStartupQueryOnlyClearsTheFlag()
{
    ControllerFixture host;
    host.registerItem.setVisible(false);
    host.plugin->startup();
    // A login failure does not settle the status query: the startup flag goes off, but the query's
    // reference stays until its own answer arrives.
    host.services->deliver(ServiceAnswer::failure(Services::Login, Services::WrongPassword, "unrelated"));
    QVERIFY(!host.services->startupQuery());
    QCOMPARE(host.references(), 2);
    QCOMPARE(host.menu(), QString("register hidden, deregister shown"));

    host.services->deliver(ServiceAnswer::deviceStatus("", false));
    QCOMPARE(host.references(), 1);
    QCOMPARE(host.menu(), QString("register shown, deregister hidden"));
}

void tst_AccountViewController::failedStatusQueryGivesItsReferenceBack()
{
    ControllerFixture host;
    host.registerItem.setVisible(false);
    // No query is out yet, so this failure has no reference to give back and the count stays at 1.
    host.services->deliver(
        ServiceAnswer::failure(Services::QueryDeviceStatus, Services::NetworkUnavailable, "no network"));
    QCOMPARE(host.references(), 1);

    host.plugin->startup();
    host.services->deliver(
        ServiceAnswer::failure(Services::QueryDeviceStatus, Services::NetworkUnavailable, "no network"));
    QVERIFY(!host.services->startupQuery());
    QCOMPARE(host.references(), 1);
    QCOMPARE(host.menu(), QString("register hidden, deregister shown"));

    // A result of 0 shows the host's reference was the last one, with nothing left over from the
    // failed query.
    QCOMPARE(host.asPlugin()->release(), 0);
    QVERIFY(!host.pluginAlive());
}

void tst_AccountViewController::answersFromAnotherThreadArrive_data()
{
    QTest::addColumn<bool>("failure");
    QTest::newRow("status answer") << false;
    QTest::newRow("failure report") << true;
}

void tst_AccountViewController::answersFromAnotherThreadArrive()
{
    QFETCH(bool, failure);

    ControllerFixture host;
    host.plugin->startup();
    host.services->setDelivery(Delivery::FromThread);
    host.services->deliver(
        failure ? ServiceAnswer::failure(Services::Login, Services::WrongPassword, "wrong password")
                : ServiceAnswer::deviceStatus("ana@example.com", true));
    // The answer comes from another thread, so the check has to keep processing events until it
    // arrives.
    QTRY_VERIFY(!host.services->startupQuery());
    // A login failure leaves the status query open, so the count stays at 2 here and the fixture's
    // destructor settles it.
    if (!failure) {
        QTRY_COMPARE(host.references(), 1);
        QCOMPARE(host.menu(), QString("register hidden, deregister shown"));
    }
}

void tst_AccountViewController::outstandingQueryKeepsThePluginAliveUntilItsAnswer()
{
    ControllerFixture host;
    host.plugin->startup();
    // The host lets go first; the remaining 1 is the query's reference, and the answer below drops
    // it and so deletes the plug-in.
    QCOMPARE(host.asPlugin()->release(), 1);
    QVERIFY(host.pluginAlive());

    host.services->deliver(ServiceAnswer::deviceStatus("ana@example.com", true));
    QVERIFY(!host.pluginAlive());
    QCOMPARE(host.context.notifications.size(), 2);
}

void tst_AccountViewController::manageDevicesOpensTheConfiguredAddressUnchanged()
{
    ControllerFixture host;
    // The query part and the fragment would show up any rebuilding or re-encoding of the address.
    const QString address("https://account.orbel.example/devices/?from=player#list");
    PlayerSetup::setConfigValue(OrbelPlayerX::OSUtilities::WebDeviceManagerUrl, address);
    KeshTest::UrlRecorder pages;
    // Called by name through the menu object; invokeMethod returns false if no such slot can be
    // invoked.
    QVERIFY(QMetaObject::invokeMethod(host.plugin->menuObject(), "manageDeviceMenuItemSelected"));
    QCOMPARE(pages.addresses(), QStringList{address});
    QVERIFY(host.services->calls().isEmpty());
}

QTEST_MAIN(tst_AccountViewController)
#include "tst_AccountViewController.moc"
