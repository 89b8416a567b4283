/*
 * Drives the flip-limit dialog through its presenter and checks which signal answers a close, that
 * the detail text reaches the label, and which page a link opens. A test queues a handler under
 * the dialog's name in a ModalScript, then calls show() inside DialogAccess::run(). The handler
 * acts on the open dialog and stores what it saw in locals, which are checked once run() has
 * returned. init() builds a new presenter with a spy on ok() and one on canceled(), and cleanup()
 * takes them down, so no answer count carries over to the next test or row.
 */
#include "DialogAccess.h"
#include "FlipDeviceLimitReachedPresenter.h"
#include "Input.h"
#include "ModalScript.h"
#include "PlayerSetup.h"
#include "PresenterChecks.h"
#include "UrlRecorder.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace KeshTest;
using OrbelPlayerX::FlipDeviceLimitReachedPresenter;
using OrbelPlayerX::PlayerSetup;

namespace {
const QString limitDialog = QStringLiteral("FlipDeviceLimitReached");
} // namespace

class tst_FlipDeviceLimitReachedPresenter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyCloseAnswersOk_data();
    void everyCloseAnswersOk();
    void detailText();
    void links_data();
    void links();
    void destructionDeletesDialog();

private:
    std::unique_ptr<FlipDeviceLimitReachedPresenter> presenter;
    std::unique_ptr<QSignalSpy> okSpy;
    std::unique_ptr<QSignalSpy> canceledSpy;
};

void tst_FlipDeviceLimitReachedPresenter::init()
{
    PlayerSetup::reset();
    presenter = std::make_unique<FlipDeviceLimitReachedPresenter>();
    okSpy = std::make_unique<QSignalSpy>(presenter.get(), SIGNAL(ok()));
    canceledSpy = std::make_unique<QSignalSpy>(presenter.get(), SIGNAL(canceled()));
}

void tst_FlipDeviceLimitReachedPresenter::cleanup()
{
    rejectAllModals();
    okSpy.reset();
    canceledSpy.reset();
    presenter.reset();
    // Has to follow presenter.reset(): the dialog is only scheduled for deletion there, and one
    // left over would spoil the count in destructionDeletesDialog().
    PresenterChecks::flushDeferredDeletions();
}

// The dialog has a single button, so closing it in any other way means the same as OK.
void tst_FlipDeviceLimitReachedPresenter::everyCloseAnswersOk_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("OK") << "OKButton";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("window close") << "close button";
}

void tst_FlipDeviceLimitReachedPresenter::everyCloseAnswersOk()
{
    QFETCH(QString, way);
    // Starts at -1 so that a handler that never ran is not taken for a close without an answer,
    // which would give 0.
    int answersWhenClosed = -1;
    ModalScript script;
    script.on(limitDialog, [&](QDialog* dialog) {
        DialogAccess::leave(dialog, way);
        // Counted while show() is still running: a total of 1 proves that the answer comes with
        // the close itself, and not later.
        answersWhenClosed = okSpy->count() + canceledSpy->count();
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show("detail"); }));
    QCOMPARE(answersWhenClosed, 1);
    QCOMPARE(okSpy->count(), 1);
    QCOMPARE(canceledSpy->count(), 0);
    // The dialog can still be found by name after the close, so it is hidden and not deleted.
    QVERIFY(!DialogAccess::dialogNamed(limitDialog)->isVisible());
}

void tst_FlipDeviceLimitReachedPresenter::detailText()
{
    const QString detail = QStringLiteral("This computer was registered to 3 accounts since May 2025.");
    QString shown;
    ModalScript script;
    script.on(limitDialog, [&](QDialog* dialog) {
        shown = DialogAccess::text(dialog, "DateLabel");
        DialogAccess::leave(dialog, "OKButton");
    });
    QVERIFY(DialogAccess::run(script, [&] { presenter->show(detail.toStdString()); }));
    // Looks for the detail inside the text, because DateLabel also carries the learn_more link.
    QVERIFY2(shown.contains(detail), qPrintable(shown));
}

void tst_FlipDeviceLimitReachedPresenter::links_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("pages");
    // %1 takes the language with its leading slash, so "/fr-ca" gives host/fr-ca/support/... and
    // an empty language gives host/support/... without a doubled slash.
    const QString help =
        QStringLiteral("https://" ORBEL_SUPPORT_HOST "%1/support/player-help/vod-reg-limits/");
    const QString support =
        QStringLiteral("https://" ORBEL_SUPPORT_HOST "%1/support/player-help/contact-ce-reg-help/");
    QTest::newRow("learn more") << "DateLabel"
                                << "learn_more"
                                << "en-us" << QStringList{help.arg("/en-us")};
    QTest::newRow("learn more, fr-ca") << "DateLabel"
                                       << "learn_more"
                                       << "fr-ca" << QStringList{help.arg("/fr-ca")};
    QTest::newRow("learn more, no language") << "DateLabel"
                                             << "learn_more"
                                             << "" << QStringList{help.arg("")};
    QTest::newRow("support") << "SupportLink"
                             << "support"
                             << "en-us" << QStringList{support.arg("/en-us")};
    QTest::newRow("support, no language") << "SupportLink"
                                          << "support"
                                          << "" << QStringList{support.arg("")};
    // Link names must match exactly: a capital, a hyphen or a trailing space is enough to open
    // nothing. The empty page list also tells links() how to trigger the link.
    for (const char* unknown : {"Support", "learn-more", "learn_more ", "about_vod", ""}) {
        QTest::addRow("unknown \"%s\"", unknown) << "SupportLink" << unknown << "en-us" << QStringList();
    }
}

void tst_FlipDeviceLimitReachedPresenter::links()
{
    QFETCH(QString, label);
    QFETCH(QString, link);
    QFETCH(QString, language);
    QFETCH(QStringList, pages);
    QVERIFY(PlayerSetup::setLanguageCode(language));
    UrlRecorder recorder;
    bool stayedOpen = false;
    int answersWhileOpen = -1;
    // Stays true for unknown links, which are not clicked at all.
    bool clicked = true;
    ModalScript script;
    script.on(limitDialog, [&](QDialog* dialog) {
        auto* linkLabel = DialogAccess::widget<QLabel>(dialog, label);
        // An unknown name needs no anchor in the label this way: the signal is emitted directly,
        // as if such a link had been activated.
        if (pages.isEmpty()) {
            emit linkLabel->linkActivated(link);
        } else {
            clicked = clickLink(linkLabel, link);
        }
        stayedOpen = dialog->isVisible();
        // Read before leave(), which adds an ok() of its own.
        answersWhileOpen = okSpy->count() + canceledSpy->count();
        DialogAccess::leave(dialog, "OKButton");
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show("detail"); }));
    QVERIFY(clicked);
    QVERIFY(stayedOpen);
    QCOMPARE(answersWhileOpen, 0);
    QCOMPARE(recorder.addresses(), pages);
}

void tst_FlipDeviceLimitReachedPresenter::destructionDeletesDialog()
{
    // The presenter creates its dialog when constructed, so there is one before any show().
    QCOMPARE(PresenterChecks::dialogCounts().value(limitDialog), 1);
    presenter.reset();
    PresenterChecks::flushDeferredDeletions();
    QCOMPARE(PresenterChecks::dialogCounts().value(limitDialog), 0);
}

QTEST_MAIN(tst_FlipDeviceLimitReachedPresenter)
#include "tst_FlipDeviceLimitReachedPresenter.moc"
