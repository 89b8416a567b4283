/*
 * Puts three presenters through the same tests, with the dialog's object name in each data row
 * choosing the presenter. A test calls start() first, which turns that name into a
 * PresenterUnderTest, makes the presenter and attaches the spies. The member show() then runs the
 * dialog with a handler that acts while it is open. The presenter is held as a plain QObject, so
 * the test bodies need no knowledge of its type. Handlers store what they see in local variables,
 * which are checked once show() has returned.
 */
#include "DeviceLimitReachedPresenter.h"
#include "DialogAccess.h"
#include "FlipConfirmPresenter.h"
#include "FlipDeviceLimitReachedPresenter.h"
#include "ModalScript.h"
#include "PlayerSetup.h"
#include "PresenterChecks.h"
#include "UrlRecorder.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

using namespace KeshTest;
using OrbelPlayerX::DeviceLimitReachedPresenter;
using OrbelPlayerX::FlipConfirmPresenter;
using OrbelPlayerX::FlipDeviceLimitReachedPresenter;
using OrbelPlayerX::OSUtilities;
using OrbelPlayerX::PlayerSetup;

namespace {

const QString flipConfirm = QStringLiteral("FlipDeviceConfirm");
const QString flipLimit = QStringLiteral("FlipDeviceLimitReached");
const QString deviceLimit = QStringLiteral("DeviceLimitReached");

// Opened as configured: no language code, nothing normalised away.
const QString deviceManager =
    QStringLiteral("https://account.orbel.example/devices/?from=player&tab=computers");

// One of the presenters a refused registration leads to, as the tests reach it: made, then shown with the
// services' detail text.
struct PresenterUnderTest
{
    // Object name of the label in the dialog that carries the detail text.
    QString detailLabel;
    std::function<std::unique_ptr<QObject>()> make;
    // Accepts only an object that came from make of the same value, because the QObject is cast
    // back without a check.
    std::function<void(QObject*, const std::string&)> show;
};

// Hides the presenter's type behind two functions. Presenter must derive from QObject, whose
// virtual destructor lets the returned unique_ptr<QObject> delete it correctly, and must have a
// show() that takes the text.
template <class Presenter>
PresenterUnderTest reachThrough(const QString& detailLabel)
{
    return {detailLabel, [] { return std::make_unique<Presenter>(); },
            [](QObject* presenter, const std::string& detail) {
                // A static_cast does no check at run time. It holds because make and show are
                // built together for one Presenter.
                static_cast<Presenter*>(presenter)->show(detail);
            }};
}

// By the object name of the presenter's dialog.
PresenterUnderTest presenterUnderTest(const QString& dialog)
{
    if (dialog == flipConfirm) {
        return reachThrough<FlipConfirmPresenter>(QStringLiteral("DateLabel"));
    }
    if (dialog == flipLimit) {
        return reachThrough<FlipDeviceLimitReachedPresenter>(QStringLiteral("DateLabel"));
    }
    // Any other name ends up here too, so a further dialog needs its own branch above; without one
    // its rows would run against this presenter.
    return reachThrough<DeviceLimitReachedPresenter>(QStringLiteral("AccountEmail"));
}

} // namespace

// The flip confirmation and the two limit messages: each shows its dialog with the detail text, opens its
// pages and answers every showing once, with ok() or canceled().
class tst_FlipAndLimitPresenters : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void oneAnswerPerShowing_data();
    void oneAnswerPerShowing();
    void detailText_data();
    void detailText();
    void links_data();
    void links();
    void destructionDeletesDialog_data();
    void destructionDeletesDialog();

private:
    // Makes the presenter of the row's dialog and starts watching its answers.
    void start();
    // Returns what DialogAccess::run() reports, so callers wrap it in QVERIFY. Needs start()
    // first: before that, under.show may be an empty std::function, and calling one throws.
    bool show(const std::function<void(QDialog*)>& whileShown, const std::string& detail = "detail");
    // Total of both signals since start(), not since the last showing. The spies exist only
    // between start() and cleanup().
    int answerCount() const { return okSpy->count() + canceledSpy->count(); }

    QString dialogName;
    // Set by start() from the current row, as is dialogName; both keep their old values until the
    // next start().
    PresenterUnderTest under;
    std::unique_ptr<QObject> presenter;
    std::unique_ptr<QSignalSpy> okSpy;
    std::unique_ptr<QSignalSpy> canceledSpy;
};

void tst_FlipAndLimitPresenters::init()
{
    PlayerSetup::reset();
    // The presenter is not made here, since its type depends on the row. The address is set now so
    // that it is in place when start() makes the presenter.
    PlayerSetup::setConfigValue(OSUtilities::WebDeviceManagerUrl, deviceManager);
}

void tst_FlipAndLimitPresenters::cleanup()
{
    rejectAllModals();
    // Resetting an empty pointer does nothing, so this also works for a row that failed before
    // start() had made everything. The spies go before the object they watch.
    okSpy.reset();
    canceledSpy.reset();
    presenter.reset();
    PresenterChecks::flushDeferredDeletions();
    PlayerSetup::reset();
}

void tst_FlipAndLimitPresenters::start()
{
    // QFETCH works in a helper as well, but it needs a column of this name and type, so each _data
    // function whose test calls start() must have a "dialog" column of QString.
    QFETCH(QString, dialog);
    dialogName = dialog;
    under = presenterUnderTest(dialog);
    presenter = under.make();
    // The string-based SIGNAL form is needed because the pointer is a QObject, which has no ok()
    // member to name. The signal is looked up at run time; if it were missing, the spy would
    // record nothing.
    okSpy = std::make_unique<QSignalSpy>(presenter.get(), SIGNAL(ok()));
    canceledSpy = std::make_unique<QSignalSpy>(presenter.get(), SIGNAL(canceled()));
}

bool tst_FlipAndLimitPresenters::show(const std::function<void(QDialog*)>& whileShown,
                                      const std::string& detail)
{
    // A new script for each call, so that a second showing in the same test gets its own handler.
    ModalScript script;
    script.on(dialogName, whileShown);
    return DialogAccess::run(script, [&] { under.show(presenter.get(), detail); });
}

void tst_FlipAndLimitPresenters::answers_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("oks");
    QTest::addColumn<int>("cancels");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<int>("result");
    // Copied into int because the column is declared as int, and Qt Test requires the streamed
    // type to match the column's type.
    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    QTest::newRow("flip confirm: Register")
        << flipConfirm << "RegisterButton" << 1 << 0 << QStringList() << accepted;
    QTest::newRow("flip confirm: Cancel")
        << flipConfirm << "CancelButton" << 0 << 1 << QStringList() << rejected;
    QTest::newRow("flip confirm: Escape") << flipConfirm << "Escape" << 0 << 1 << QStringList() << rejected;
    QTest::newRow("flip confirm: window close")
        << flipConfirm << "close button" << 0 << 1 << QStringList() << rejected;
    // A single button: closing the dialog in any other way means the same as OK.
    QTest::newRow("flip limit: OK") << flipLimit << "OKButton" << 1 << 0 << QStringList() << accepted;
    // The answer and the dialog's result are checked separately: here ok() goes with Rejected,
    // while Cancel in the device limit dialog goes with canceled() and Accepted. The result
    // therefore does not tell which answer was given.
    QTest::newRow("flip limit: Escape") << flipLimit << "Escape" << 1 << 0 << QStringList() << rejected;
    QTest::newRow("flip limit: window close")
        << flipLimit << "close button" << 1 << 0 << QStringList() << rejected;
    QTest::newRow("device limit: web account manager")
        << deviceLimit << "OpenDeviceManagerButton" << 1 << 0 << QStringList{deviceManager} << accepted;
    QTest::newRow("device limit: Cancel")
        << deviceLimit << "CancelButton" << 0 << 1 << QStringList() << accepted;
    QTest::newRow("device limit: Escape") << deviceLimit << "Escape" << 0 << 1 << QStringList() << rejected;
    QTest::newRow("device limit: window close")
        << deviceLimit << "close button" << 0 << 1 << QStringList() << rejected;
}

// The answer comes while the dialog closes, before show() returns.
void tst_FlipAndLimitPresenters::answers()
{
    QFETCH(QString, way);
    QFETCH(int, oks);
    QFETCH(int, cancels);
    QFETCH(QStringList, pages);
    QFETCH(int, result);
    start();
    UrlRecorder recorder;
    int answersWhenClosed = -1;
    QVERIFY(show([&](QDialog* dialog) {
        DialogAccess::leave(dialog, way);
        // Taken before the handler ends. A late answer would leave 0 here, and a repeated one
        // would give 2.
        answersWhenClosed = answerCount();
    }));
    QCOMPARE(answersWhenClosed, 1);
    QCOMPARE(okSpy->count(), oks);
    QCOMPARE(canceledSpy->count(), cancels);
    QCOMPARE(recorder.addresses(), pages);
    // The closed dialog can still be found by name: it is hidden, not deleted, so its result can
    // be read.
    QDialog* dialog = DialogAccess::dialogNamed(dialogName);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), result);
}

void tst_FlipAndLimitPresenters::oneAnswerPerShowing_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("secondWay");
    QTest::addColumn<int>("oks");
    QTest::addColumn<int>("cancels");
    // The counts are totals over both showings. Here Escape gives one canceled() and Register one
    // ok().
    QTest::newRow("flip confirm") << flipConfirm << "RegisterButton" << 1 << 1;
    // Escape counts as OK in this dialog, so the two showings give two ok() and no canceled().
    QTest::newRow("flip limit") << flipLimit << "OKButton" << 2 << 0;
    QTest::newRow("device limit") << deviceLimit << "OpenDeviceManagerButton" << 1 << 1;
}

// The dialog is reused: its second showing, after one left with Escape, answers once too.
void tst_FlipAndLimitPresenters::oneAnswerPerShowing()
{
    QFETCH(QString, secondWay);
    QFETCH(int, oks);
    QFETCH(int, cancels);
    start();
    UrlRecorder recorder;
    // The first showing always ends with Escape. The spies are not cleared in between, so an
    // answer repeated from it would show up in the final totals.
    QVERIFY(show([](QDialog* dialog) { DialogAccess::leave(dialog, "Escape"); }, "first"));
    QVERIFY(show([&](QDialog* dialog) { DialogAccess::leave(dialog, secondWay); }, "second"));
    QCOMPARE(okSpy->count(), oks);
    QCOMPARE(canceledSpy->count(), cancels);
}

void tst_FlipAndLimitPresenters::detailText_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("detail");
    // Three dialogs with two texts each make six rows. The non-ASCII text has letters that take
    // two bytes in UTF-8, so reading the bytes as Latin-1 would change it.
    for (const QString& dialog : {flipConfirm, flipLimit, deviceLimit}) {
        QTest::addRow("%s: plain", qPrintable(dialog))
            << dialog << QStringLiteral("Registered to another account on 3 March 2026.");
        QTest::addRow("%s: non-ASCII", qPrintable(dialog))
            << dialog << QStringLiteral("Enregistré le 3 mars 2026 à Genève.");
    }
}

// The services' text arrives as UTF-8 and is shown as it is.
void tst_FlipAndLimitPresenters::detailText()
{
    QFETCH(QString, detail);
    start();
    QString shown;
    QVERIFY(show(
        [&](QDialog* dialog) {
            // Read while the dialog is up, before leaving it.
            shown = DialogAccess::text(dialog, under.detailLabel);
            DialogAccess::leave(dialog, "Escape");
        },
        detail.toStdString()));
    // Contains rather than equals, because the label may hold more than the detail: in the flip
    // limit dialog the same DateLabel also carries the learn_more link.
    QVERIFY2(shown.contains(detail), qPrintable(shown));
}

void tst_FlipAndLimitPresenters::links_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    // The host macro is joined to its neighbours by the compiler, so it must be a string literal.
    // The %1 is filled in per language below.
    const QString registrationLimits =
        QStringLiteral("https://" ORBEL_SUPPORT_HOST "%1/support/player-help/vod-reg-limits-pc/");
    const QString help =
        QStringLiteral("https://" ORBEL_SUPPORT_HOST "%1/support/player-help/vod-reg-limits/");
    const QString support =
        QStringLiteral("https://" ORBEL_SUPPORT_HOST "%1/support/player-help/contact-ce-reg-help/");
    for (const QString& language : {QStringLiteral("en-us"), QStringLiteral("fr-ca"), QString()}) {
        const QByteArray name = language.isEmpty() ? QByteArray("no language") : language.toLatin1();
        // The slash belongs to the language part: "fr-ca" becomes "/fr-ca" and gives
        // ".../fr-ca/support/...", while no language gives ".../support/..." without a doubled
        // slash.
        const QString part = language.isEmpty() ? QString() : QLatin1Char('/') + language;
        QTest::addRow("flip confirm: learn more, %s", name.constData())
            << flipConfirm << "LearnMore"
            << "about_vod" << true << language << registrationLimits.arg(part);
        QTest::addRow("flip limit: learn more, %s", name.constData())
            << flipLimit << "DateLabel"
            << "learn_more" << true << language << help.arg(part);
        QTest::addRow("flip limit: support, %s", name.constData())
            << flipLimit << "SupportLink"
            << "support" << true << language << support.arg(part);
    }
    // The label's target is not looked at: whatever it is, the help page opens.
    QTest::newRow("flip confirm: any target")
        << flipConfirm << "LearnMore"
        << "anything" << false << "en-us" << registrationLimits.arg("/en-us");
    // Targets are matched exactly. The rows differ from known ones in case, in punctuation or by a
    // trailing space, belong to another dialog, or are empty; the empty page column means that
    // nothing may open.
    for (const char* unknown : {"Support", "learn-more", "learn_more ", "about_vod", ""}) {
        QTest::addRow("flip limit: unknown \"%s\"", unknown)
            << flipLimit << "SupportLink" << unknown << false << "en-us" << QString();
    }
}

// Each time a link is followed its page opens (none for a target the dialog does not know), and the dialog
// stays open without an answer.
void tst_FlipAndLimitPresenters::links()
{
    QFETCH(QString, label);
    QFETCH(QString, link);
    QFETCH(bool, shown);
    QFETCH(QString, language);
    QFETCH(QString, page);
    start();
    // Set after start() has made the presenter, so the expected pages come out only if the
    // language is read later than construction.
    QVERIFY(PlayerSetup::setLanguageCode(language));
    UrlRecorder recorder;
    bool followed = true;
    bool stayedOpen = false;
    int answersWhileOpen = -1;
    QVERIFY(show([&](QDialog* dialog) {
        auto* linkLabel = DialogAccess::widget<QLabel>(dialog, label);
        // Followed twice to show that a link keeps working and that each click opens its page
        // again.
        for (int time = 0; time < 2; ++time) {
            if (shown) {
                // clickLink() stands on the left of && so that the second click is made even if
                // the first failed, while one failure still leaves followed false.
                followed = clickLink(linkLabel, link) && followed;
            } else {
                // The label has no such link to click, so its signal is emitted directly. followed
                // keeps its starting value of true in these rows.
                emit linkLabel->linkActivated(link);
            }
        }
        stayedOpen = dialog->isVisible();
        // Must be counted before leaving, since Escape itself brings an answer.
        answersWhileOpen = answerCount();
        DialogAccess::leave(dialog, "Escape");
    }));
    QVERIFY(followed);
    QVERIFY(stayedOpen);
    QCOMPARE(answersWhileOpen, 0);
    QCOMPARE(recorder.addresses(), (page.isEmpty() ? QStringList() : QStringList{page, page}));
}

void tst_FlipAndLimitPresenters::destructionDeletesDialog_data()
{
    QTest::addColumn<QString>("dialog");
    for (const QString& dialog : {flipConfirm, flipLimit, deviceLimit}) {
        QTest::newRow(qPrintable(dialog)) << dialog;
    }
}

void tst_FlipAndLimitPresenters::destructionDeletesDialog()
{
    start();
    // start() has made the presenter but shown nothing, so its dialog must exist from
    // construction, and only once.
    QCOMPARE(PresenterChecks::dialogCounts().value(dialogName), 1);
    presenter.reset();
    PresenterChecks::flushDeferredDeletions();
    QCOMPARE(PresenterChecks::dialogCounts().value(dialogName), 0);
}

QTEST_MAIN(tst_FlipAndLimitPresenters)
#include "tst_FlipAndLimitPresenters.moc"
