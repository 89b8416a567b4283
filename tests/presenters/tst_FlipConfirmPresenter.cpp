/*
 * Tests the presenter behind the FlipDeviceConfirm dialog: how each way of leaving it is answered,
 * what its detail label shows and which help page its link opens. The presenter and its spies are
 * made anew for each data row, and a ModalScript handler acts on the dialog while show() is
 * running. What the handler stores is checked after DialogAccess::run() returns, because the
 * answers and pages of the whole showing are then known.
 */
#include "DialogAccess.h"
#include "FlipConfirmPresenter.h"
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
using OrbelPlayerX::FlipConfirmPresenter;
using OrbelPlayerX::PlayerSetup;

namespace {
const QString confirmDialog = QStringLiteral("FlipDeviceConfirm");
} // namespace

class tst_FlipConfirmPresenter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void oneAnswerPerConfirmation();
    void detailText_data();
    void detailText();
    void learnMoreOpensHelpPage_data();
    void learnMoreOpensHelpPage();
    void destructionDeletesDialog();

private:
    std::unique_ptr<FlipConfirmPresenter> presenter;
    std::unique_ptr<QSignalSpy> okSpy;
    std::unique_ptr<QSignalSpy> canceledSpy;
};

void tst_FlipConfirmPresenter::init()
{
    // Comes before the presenter is made, so that a language code set by an earlier row is not
    // carried into this one.
    PlayerSetup::reset();
    presenter = std::make_unique<FlipConfirmPresenter>();
    okSpy = std::make_unique<QSignalSpy>(presenter.get(), SIGNAL(ok()));
    canceledSpy = std::make_unique<QSignalSpy>(presenter.get(), SIGNAL(canceled()));
}

void tst_FlipConfirmPresenter::cleanup()
{
    // A test that fails halfway may leave its dialog open, so open modals are closed while the
    // presenter still exists.
    rejectAllModals();
    okSpy.reset();
    canceledSpy.reset();
    presenter.reset();
    // Carries out deletions put off to the event loop; otherwise a dialog from this row could
    // still be counted in the next.
    PresenterChecks::flushDeferredDeletions();
}

void tst_FlipConfirmPresenter::answers_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("oks");
    QTest::addColumn<int>("cancels");
    QTest::addColumn<int>("result");
    // The cast is needed because the column holds int and Qt Test does not accept an enum value
    // for it.
    QTest::newRow("Register") << "RegisterButton" << 1 << 0 << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "CancelButton" << 0 << 1 << int(QDialog::Rejected);
    QTest::newRow("Escape") << "Escape" << 0 << 1 << int(QDialog::Rejected);
    QTest::newRow("window close") << "close button" << 0 << 1 << int(QDialog::Rejected);
}

void tst_FlipConfirmPresenter::answers()
{
    QFETCH(QString, way);
    QFETCH(int, oks);
    QFETCH(int, cancels);
    QFETCH(int, result);
    bool answeredWhileOpen = true;
    ModalScript script;
    script.on(confirmDialog, [&](QDialog* dialog) {
        DialogAccess::leave(dialog, way);
        // True only for exactly one answer in total, taken as soon as the dialog has been left;
        // none, two of one kind or one of each gives false.
        answeredWhileOpen = okSpy->count() + canceledSpy->count() == 1;
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show("detail"); }));
    QVERIFY(answeredWhileOpen);
    QCOMPARE(okSpy->count(), oks);
    QCOMPARE(canceledSpy->count(), cancels);
    // Closing only hides the dialog, so it can still be looked up and asked for its result.
    QDialog* dialog = DialogAccess::dialogNamed(confirmDialog);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), result);
}

void tst_FlipConfirmPresenter::oneAnswerPerConfirmation()
{
    ModalScript script;
    script.on(confirmDialog, [](QDialog* dialog) { DialogAccess::leave(dialog, "Escape"); });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show("first"); }));
    // A second script gives the second showing its own way out. With Escape first and Register
    // second, each signal must have come once; a repeated or missing answer changes one of the
    // totals.
    ModalScript again;
    again.on(confirmDialog, [](QDialog* dialog) { DialogAccess::leave(dialog, "RegisterButton"); });
    QVERIFY(DialogAccess::run(again, [this] { presenter->show("second"); }));
    QCOMPARE(canceledSpy->count(), 1);
    QCOMPARE(okSpy->count(), 1);
}

void tst_FlipConfirmPresenter::detailText_data()
{
    QTest::addColumn<QString>("detail");
    QTest::newRow("date") << QStringLiteral("Registered to another account on 3 March 2026.");
    // An empty detail must leave the label empty, not with text from the dialog's design.
    QTest::newRow("empty") << QString();
    QTest::newRow("non-ASCII") << QStringLiteral("Enregistré le 3 mars 2026 à Genève.");
}

void tst_FlipConfirmPresenter::detailText()
{
    QFETCH(QString, detail);
    // Starts as a text that no row expects, so the empty row cannot pass just because the label
    // was never read.
    QString shown = QStringLiteral("not shown");
    ModalScript script;
    script.on(confirmDialog, [&](QDialog* dialog) {
        shown = DialogAccess::text(dialog, "DateLabel");
        DialogAccess::leave(dialog, "CancelButton");
    });
    QVERIFY(DialogAccess::run(script, [&] { presenter->show(detail.toStdString()); }));
    // An exact comparison: unlike a search for the text, it fails if the label adds anything to
    // the detail.
    QCOMPARE(shown, detail);
}

void tst_FlipConfirmPresenter::learnMoreOpensHelpPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::newRow("en-us") << "en-us"
                           << "https://" ORBEL_SUPPORT_HOST "/en-us/support/player-help/vod-reg-limits-pc/";
    QTest::newRow("fr-ca") << "fr-ca"
                           << "https://" ORBEL_SUPPORT_HOST "/fr-ca/support/player-help/vod-reg-limits-pc/";
    // Without a language the path starts at /support, with no empty segment in its place.
    QTest::newRow("no language") << ""
                                 << "https://" ORBEL_SUPPORT_HOST "/support/player-help/vod-reg-limits-pc/";
}

void tst_FlipConfirmPresenter::learnMoreOpensHelpPage()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    // init() has already made the presenter, so the right page depends on the language being read
    // after construction.
    QVERIFY(PlayerSetup::setLanguageCode(language));
    UrlRecorder pages;
    bool clicked = false;
    bool stayedOpen = false;
    int answersWhileOpen = -1;
    ModalScript script;
    script.on(confirmDialog, [&](QDialog* dialog) {
        auto* link = DialogAccess::widget<QLabel>(dialog, "LearnMore");
        // The second click is made only if the first succeeded; either failure leaves clicked
        // false.
        clicked = clickLink(link, "about_vod") && clickLink(link, "about_vod");
        // The label is not looked at: whatever target the link has, the help page opens.
        emit link->linkActivated(QStringLiteral("anything"));
        stayedOpen = dialog->isVisible();
        // Counted before Cancel, which brings an answer of its own.
        answersWhileOpen = okSpy->count() + canceledSpy->count();
        DialogAccess::leave(dialog, "CancelButton");
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show("detail"); }));
    QVERIFY(clicked);
    QVERIFY(stayedOpen);
    QCOMPARE(answersWhileOpen, 0);
    // Two clicks and one emitted signal make three openings of the same page.
    QCOMPARE(pages.addresses(), (QStringList{page, page, page}));
}

void tst_FlipConfirmPresenter::destructionDeletesDialog()
{
    // The presenter from init() has shown nothing yet, so this one dialog was made along with it.
    QCOMPARE(PresenterChecks::dialogCounts().value(confirmDialog), 1);
    // The spies are still there and outlive the presenter here, which Qt allows; cleanup() then
    // finds the pointer already empty.
    presenter.reset();
    PresenterChecks::flushDeferredDeletions();
    QCOMPARE(PresenterChecks::dialogCounts().value(confirmDialog), 0);
}

QTEST_MAIN(tst_FlipConfirmPresenter)
#include "tst_FlipConfirmPresenter.moc"
