/*
 * Runs the DeviceLimitReached dialog under a script and checks which of ok() and canceled() the
 * presenter emits, which pages open and what text is shown. Qt Test calls init() and cleanup()
 * around each data row, so a row starts with its own presenter and spies. A test registers a
 * handler under the dialog's object name and starts show() through DialogAccess::run(). The
 * handler reads or leaves the dialog while it is up, and the values it stored are compared after
 * run() returns.
 */
#include "DeviceLimitReachedPresenter.h"
#include "DialogAccess.h"
#include "ModalScript.h"
#include "PlayerSetup.h"
#include "PresenterChecks.h"
#include "UrlRecorder.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace KeshTest;
using OrbelPlayerX::DeviceLimitReachedPresenter;
using OrbelPlayerX::OSUtilities;
using OrbelPlayerX::PlayerSetup;

namespace {
const QString limitDialog = QStringLiteral("DeviceLimitReached");
// Opened as configured: no language code, nothing normalised away.
const QString deviceManager =
    QStringLiteral("https://account.orbel.example/devices/?from=player&tab=computers");
} // namespace

class tst_DeviceLimitReachedPresenter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void detailText();
    void destructionDeletesDialog();

private:
    std::unique_ptr<DeviceLimitReachedPresenter> presenter;
    std::unique_ptr<QSignalSpy> okSpy;
    std::unique_ptr<QSignalSpy> canceledSpy;
};

void tst_DeviceLimitReachedPresenter::init()
{
    PlayerSetup::reset();
    // Set before the presenter is made, so the address is in place whether it is read at
    // construction or at the click.
    PlayerSetup::setConfigValue(OSUtilities::WebDeviceManagerUrl, deviceManager);
    presenter = std::make_unique<DeviceLimitReachedPresenter>();
    okSpy = std::make_unique<QSignalSpy>(presenter.get(), SIGNAL(ok()));
    canceledSpy = std::make_unique<QSignalSpy>(presenter.get(), SIGNAL(canceled()));
}

void tst_DeviceLimitReachedPresenter::cleanup()
{
    rejectAllModals();
    // The spies go before the presenter they watch. The flush comes after it, so that a deletion
    // put off to the event loop is done before the next row counts dialogs.
    okSpy.reset();
    canceledSpy.reset();
    presenter.reset();
    PresenterChecks::flushDeferredDeletions();
    PlayerSetup::reset();
}

void tst_DeviceLimitReachedPresenter::answers_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("oks");
    QTest::addColumn<int>("cancels");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("web account manager") << "OpenDeviceManagerButton" << 1 << 0 << QStringList{deviceManager};
    QTest::newRow("Cancel") << "CancelButton" << 0 << 1 << QStringList();
    QTest::newRow("Escape") << "Escape" << 0 << 1 << QStringList();
    QTest::newRow("window close") << "close button" << 0 << 1 << QStringList();
}

void tst_DeviceLimitReachedPresenter::answers()
{
    QFETCH(QString, way);
    QFETCH(int, oks);
    QFETCH(int, cancels);
    QFETCH(QStringList, pages);
    UrlRecorder recorder;
    // -1 is no possible count, so a handler that did not run fails the comparison with 1.
    int answersWhenClosed = -1;
    ModalScript script;
    script.on(limitDialog, [&](QDialog* dialog) {
        DialogAccess::leave(dialog, way);
        // Counted inside the handler, so the answer must be there as soon as the dialog has been
        // left. The sum also catches a double answer or one of each signal.
        answersWhenClosed = okSpy->count() + canceledSpy->count();
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show("detail"); }));
    QCOMPARE(answersWhenClosed, 1);
    QCOMPARE(okSpy->count(), oks);
    QCOMPARE(canceledSpy->count(), cancels);
    QCOMPARE(recorder.addresses(), pages);
    QVERIFY(!DialogAccess::dialogNamed(limitDialog)->isVisible());
}

void tst_DeviceLimitReachedPresenter::detailText()
{
    const QString detail = QStringLiteral("Account: jane@example.com");
    QString shown;
    ModalScript script;
    script.on(limitDialog, [&](QDialog* dialog) {
        shown = DialogAccess::text(dialog, "AccountEmail");
        DialogAccess::leave(dialog, "CancelButton");
    });
    QVERIFY(DialogAccess::run(script, [&] { presenter->show(detail.toStdString()); }));
    QCOMPARE(shown, detail);
}

void tst_DeviceLimitReachedPresenter::destructionDeletesDialog()
{
    // Nothing has been shown yet: the dialog exists from the construction of the presenter.
    QCOMPARE(PresenterChecks::dialogCounts().value(limitDialog), 1);
    presenter.reset();
    PresenterChecks::flushDeferredDeletions();
    QCOMPARE(PresenterChecks::dialogCounts().value(limitDialog), 0);
}

QTEST_MAIN(tst_DeviceLimitReachedPresenter)
#include "tst_DeviceLimitReachedPresenter.moc"
