/*
 * Tests how the player's host starts its two plug-ins, wires the menu and shuts down again,
 * including starts that fail and shut-downs at awkward moments. Settings such as delays and a
 * missing network go into the fixture before start(), and settle() waits for the status query sent
 * at start-up. The tests then read the activity log by source and ask leftBehind() for remains,
 * where an empty list means a complete shut-down.
 */
#include "HostFixture.h"
#include "HostTesting.h"
#include "ModalScript.h"
#include "OSUtilities.h"
#include "PlayerSetup.h"
#include "TrovaServicesControlInterface.h"
#include "TrovaServicesInterface.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using OrbelPlayerX::PlayerSetup;

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so compare only with
// contents that are not empty.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_PlayerHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void startsTheServicesThenTheAccountView();
    void wiresThePlayersMenu();
    void shutDownLeavesNothingBehind();
    void refusesACorruptAccountFileAndLeavesItAlone();
    void tellsWhyAPluginIsMissing_data();
    void tellsWhyAPluginIsMissing();
    void neverUnloadsAnAccountViewThatHoldsReferences();
    void offlineStartStillShutsDownCompletely();
    void shutDownWaitsForTheRunningFlow();
};

void tst_PlayerHost::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// The menu actions and settings in PlayerSetup are shared by the whole process, so they are reset
// even after a failed test.
void tst_PlayerHost::cleanup()
{
    PlayerSetup::reset();
}

void tst_PlayerHost::startsTheServicesThenTheAccountView()
{
    HostFixture fixture;
    QString error;

    QVERIFY2(fixture.start(&error), qPrintable(error));
    QVERIFY(fixture.settle());

    // The order is part of the check: the account view looks for the account services while it is
    // being constructed and cannot initialize without them.
    QCOMPARE(fixture.linesFrom(QStringLiteral("host")),
             QStringList({"loaded com.orbel.playerX.plugin.TrovaServices",
                          "loaded com.orbel.playerX.plugin.AccountView", "startup()"}));
    QCOMPARE(fixture.linesFrom(QStringLiteral("signal")),
             QStringList({"queryDeviceStatusComplete(\"\", false)"}));
    QVERIFY(!fixture.linesFrom(QStringLiteral("services")).isEmpty());
    QCOMPARE(fixture.menuState(), QStringLiteral("register shown, deregister hidden"));
    QVERIFY(fixture.host.registrationSummary().startsWith(QStringLiteral("Not registered")));
}

void tst_PlayerHost::wiresThePlayersMenu()
{
    HostFixture fixture;
    QVERIFY(fixture.start());

    // Compares addresses, so the player has to offer the fixture's very own actions under these
    // numbers.
    QCOMPARE(PlayerSetup::menuAction(8505), &fixture.registerItem);
    QCOMPARE(PlayerSetup::menuAction(8508), &fixture.deregisterItem);
    // Sets aside what start-up has logged, so that the page lines below come from this click
    // alone.
    fixture.mark();
    fixture.manageDevicesItem.trigger();
    QCOMPARE(fixture.linesFrom(QStringLiteral("page")),
             QStringList({PlayerSetup::configValue(OrbelPlayerX::OSUtilities::WebDeviceManagerUrl)}));
}

void tst_PlayerHost::shutDownLeavesNothingBehind()
{
    HostFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.settle());
    // Has to exist before the shut-down, because the signal may be emitted during the call.
    QSignalSpy stopped(&fixture.host, &DemoPlayer::PlayerHost::stopped);

    fixture.host.shutDown();

    QCOMPARE(stopped.count(), 1);
    QVERIFY(!fixture.host.isRunning());
    QCOMPARE(fixture.leftBehind(), QStringList());
    QVERIFY(!PlayerSetup::menuAction(8505));
    QVERIFY(!PlayerSetup::menuAction(8508));
    fixture.mark();
    // The action belongs to the fixture and outlives the host's run, so a connection left over
    // would still open the page here.
    fixture.manageDevicesItem.trigger();
    QVERIFY(fixture.linesFrom(QStringLiteral("page")).isEmpty());
}

void tst_PlayerHost::refusesACorruptAccountFileAndLeavesItAlone()
{
    HostFixture fixture;
    const QByteArray corrupt("{\"accounts\": [ {\"email\": ");
    QFile file(fixture.accountFile);
    // Replaces whatever the fixture wrote with JSON that breaks off inside the first account.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(corrupt);
    file.close();
    QString error;

    QVERIFY(!fixture.start(&error));

    QVERIFY2(error.startsWith(QStringLiteral("cannot use the account file %1: ").arg(fixture.accountFile)),
             qPrintable(error));
    // Comparing the bytes shows that the failed start did not write a fresh file over the damaged
    // one.
    QCOMPARE(contentsOf(fixture.accountFile), corrupt);
    QVERIFY(!fixture.host.isRunning());
    QCOMPARE(fixture.leftBehind(), QStringList());
}

void tst_PlayerHost::tellsWhyAPluginIsMissing_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QStringList>("interfaces");
    QTest::addColumn<QString>("error");

    const QString servicesId = QStringLiteral("com.orbel.playerX.pluginInterface.TrovaServices");
    // Each row offers one plug-in and leaves out the other. Only the start of the message is
    // compared, since the rest depends on the run.
    QTest::newRow("no account services")
        << HostTesting::accountViewLibrary() << QStringList({"com.orbel.playerX.pluginInterface.AccountView"})
        << QStringLiteral("the account services cannot be loaded from ");
    QTest::newRow("no account view") << HostTesting::servicesLibrary()
                                     << QStringList({servicesId, servicesId + QStringLiteral("Control")})
                                     << QStringLiteral("the account view cannot be loaded");
}

void tst_PlayerHost::tellsWhyAPluginIsMissing()
{
    QFETCH(QString, library);
    QFETCH(QStringList, interfaces);
    QFETCH(QString, error);
    // Declared before the fixture, so the folder is removed only after the fixture has gone.
    QTemporaryDir plugins;
    HostTesting::writeManifest(plugins.path(), QStringLiteral("only"), library,
                               QStringLiteral("com.example.only"), interfaces);
    HostFixture fixture(plugins.path());
    QString reason;

    QVERIFY(!fixture.start(&reason));

    QVERIFY2(reason.startsWith(error), qPrintable(reason));
    // In the second row the services can already be loaded when the account view turns out to be
    // missing, so a failed start has to undo that as well.
    QCOMPARE(fixture.leftBehind(), QStringList());
}

// A shut-down while the start-up status query is still out finds the account view holding the reference it
// took for that query. Its library must stay loaded until the answer gives that reference back.
void tst_PlayerHost::neverUnloadsAnAccountViewThatHoldsReferences()
{
    HostFixture fixture;
    // The answer takes 1500 ms but the host waits only 200 ms for references to be released, so it
    // gives up about 1300 ms too early. For the same reason settle() is not called after the
    // start.
    fixture.settings.answerDelayMs = 1500;
    fixture.settings.releaseTimeoutMs = 200;
    QVERIFY(fixture.start());

    fixture.host.shutDown();

    QVERIFY(
        fixture.linesFrom(QStringLiteral("host"))
            .contains(QStringLiteral("the account view still holds 1 reference(s) of its own; its library "
                                     "stays loaded")));
    // The services have to stay as well, because the account view is still waiting for their
    // answer.
    QCOMPARE(fixture.context.loadedPlugins.size(), 2);
    QVERIFY(HostTesting::isLoadedBySystem(HostTesting::accountViewLibrary()));
    QVERIFY(HostTesting::isLoadedBySystem(HostTesting::servicesLibrary()));

    // Once the answer arrives, both plug-ins go and their libraries can be unloaded.
    QVERIFY(QTest::qWaitFor([&] { return fixture.context.loadedPlugins.size() == 0; }, 10000));
    // The host has already finished its shut-down with the libraries still loaded, so the
    // unloading has to be asked for here.
    fixture.context.unloadUnusedPlugins();
    QCOMPARE(fixture.leftBehind(), QStringList());
}

// Offline, the start-up status query fails; its failure report gives the query's reference back, so the
// host can still shut down completely.
void tst_PlayerHost::offlineStartStillShutsDownCompletely()
{
    HostFixture fixture;
    fixture.settings.networkAvailable = false;
    QVERIFY(fixture.start());
    // Waits until the failure has been reported. Shutting down sooner could find the reference
    // still held, as in the test above.
    QVERIFY(QTest::qWaitFor([&] { return !fixture.linesFrom(QStringLiteral("signal")).isEmpty(); }));

    fixture.host.shutDown();

    QCOMPARE(fixture.context.loadedPlugins.size(), 0);
    QCOMPARE(fixture.leftBehind(), QStringList());
}

void tst_PlayerHost::shutDownWaitsForTheRunningFlow()
{
    HostFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.settle());
    QSignalSpy stopped(&fixture.host, &DemoPlayer::PlayerHost::stopped);
    bool aliveWhileShown = false;
    ModalDriver::ModalScript script;
    script.on(QStringLiteral("AccountLogin"), [&](QDialog* dialog) {
        // Called from inside the dialog's own event loop, so the host cannot finish yet: the flow
        // that opened the dialog is still on the stack. It has to return with the host running and
        // complete the shut-down once the dialog is gone.
        fixture.host.shutDown();
        // The host's reference, and the one the account view holds on itself while its dialog runs.
        aliveWhileShown = fixture.host.isRunning() && fixture.accountViewReferences() == 2;
        dialog->reject();
    });
    script.start();

    fixture.registerItem.trigger();

    QVERIFY2(script.finished(), qPrintable(script.failure()));
    // Noted in the action and checked here, since a QVERIFY inside the lambda would not end the
    // test.
    QVERIFY(aliveWhileShown);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(fixture.leftBehind(), QStringList());
}

// Supplies main() with an application object. The moc file is included below because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_PlayerHost)
#include "tst_PlayerHost.moc"
