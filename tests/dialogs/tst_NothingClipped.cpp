// Shows every dialog in every state a flow shows it in, through the real presenters, at the font sizes of
// desktops and in the pseudo-translation, and checks that no label, button or field shows less than its text
// needs and that every widget lies inside the dialog. The toolkit reads QT_SCALE_FACTOR only while the
// application is made, so CTest runs this program once per scale factor.

#include "DeregisterPresenter.h"
#include "DialogAccess.h"
#include "DialogFont.h"
#include "FakeTrovaServices.h"
#include "Input.h"
#include "ModalScript.h"
#include "PlayerSetup.h"
#include "PluginTranslation.h"
#include "RegisterPresenter.h"
#include "TestPluginContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

using namespace KeshTest;
using OrbelPlayerX::DeregisterPresenter;
using OrbelPlayerX::PlayerSetup;
using OrbelPlayerX::RegisterPresenter;

namespace {

const QString email = QStringLiteral("jane@example.com");
// Failure texts as the account services word them, which the flip and limit dialogs show as they come.
const std::string shortDetail = "Registered to another Orbel Account on 3 March 2025.";
const std::string longDetail =
    "This computer was registered to jonathan.longname@example.com until 3 March 2025. This change uses 3 of "
    "3 accounts allowed in 12 months (0 left).";
const std::string flipLimitDetail =
    "This computer was registered to jonathan.longname@example.com until 3 March 2025. It has used 3 of 3 "
    "accounts allowed in 12 months (0 left). The next change is possible on 3 March 2026.";
const std::string deviceLimitDetail = "jonathan.longname@example.com has 5 of 5 players registered.";

// Both flows of the plug-in, on account services that answer only what a state scripts.
struct Flows
{
    Flows()
        : services(context.addFakeServices())
        , registration(&context)
        , deregistration(&context)
    {}

    TestPluginContext context;
    FakeTrovaServices* services;
    RegisterPresenter registration;
    DeregisterPresenter deregistration;
};

// A state a flow shows a dialog in: the flow it belongs to, and what leads there (the services' answers and
// the user's steps) before the dialog `shown` is measured. Where the dialog's form fixes its size, the dialog
// keeps `formSize` while its texts fit and grows only as much as they need.
struct FlowState
{
    bool deregistering = false;
    std::function<void(Flows&, ModalScript&)> reach;
    QString shown;
    QSize formSize;
};

} // namespace

Q_DECLARE_METATYPE(FlowState)

namespace {

const QString loginDialog = QStringLiteral("AccountLogin");
const QString deregisterDialog = QStringLiteral("DeregisterComputer");

void submitLogin(QDialog* dialog)
{
    DialogAccess::type(dialog, QStringLiteral("EmailInput"), email);
    DialogAccess::type(dialog, QStringLiteral("PasswordInput"), QStringLiteral("secret"));
    DialogAccess::click(dialog, QStringLiteral("LoginButton"));
}

void submitPassword(QDialog* dialog)
{
    DialogAccess::type(dialog, QStringLiteral("PasswordInput"), QStringLiteral("secret"));
    DialogAccess::click(dialog, QStringLiteral("DeregisterButton"));
}

void followNotMyAccount(QDialog* dialog)
{
    if (!clickLink(DialogAccess::widget<QLabel>(dialog, QStringLiteral("NotMyAccountLink")),
                   QStringLiteral("not_my_account"))) {
        qWarning("the not-my-account link could not be clicked");
    }
}

FlowState login(const std::function<void(Flows&, ModalScript&)>& reach = {})
{
    return {false, reach, loginDialog, QSize()};
}

FlowState loginFailing(int error)
{
    return login([error](Flows& flows, ModalScript& script) {
        flows.services->script(QStringLiteral("login"), ServiceAnswer::failure(Services::Login, error));
        script.on(loginDialog, submitLogin);
    });
}

// The dialog a failed registration leads to, with the services' text.
FlowState registrationFailing(int error, const std::string& text, const QString& shown)
{
    return {false,
            [error, text](Flows& flows, ModalScript& script) {
                flows.services->script(QStringLiteral("login"), ServiceAnswer::loginComplete());
                flows.services->script(QStringLiteral("registerDesktop"),
                                       ServiceAnswer::failure(Services::RegisterDesktop, error, text));
                script.on(loginDialog, submitLogin);
            },
            shown, QSize()};
}

FlowState deregister(const std::function<void(Flows&, ModalScript&)>& reach = {})
{
    return {true, reach, deregisterDialog, QSize(507, 321)};
}

// The warning that the not-my-account mode adds makes the dialog taller by the warning's height.
FlowState notMyAccount(const std::function<void(Flows&, ModalScript&)>& reach = {})
{
    return {true,
            [reach](Flows& flows, ModalScript& script) {
                script.on(deregisterDialog, followNotMyAccount);
                if (reach) {
                    reach(flows, script);
                }
            },
            deregisterDialog, QSize()};
}

QList<QPair<QString, FlowState>> flowStates()
{
    const QString flipConfirm = QStringLiteral("FlipDeviceConfirm");
    const QString flipLimit = QStringLiteral("FlipDeviceLimitReached");
    return {
        {"login", login()},
        {"login, values missing", login([](Flows&, ModalScript& script) {
             script.on(loginDialog,
                       [](QDialog* dialog) { DialogAccess::click(dialog, QStringLiteral("LoginButton")); });
         })},
        // No answer comes: the dialog shows the request under way.
        {"login, logging in",
         login([](Flows&, ModalScript& script) { script.on(loginDialog, submitLogin); })},
        {"login, wrong password", loginFailing(Services::WrongPassword)},
        {"login, network trouble", loginFailing(Services::NetworkUnavailable)},
        {"flip confirm, short detail",
         registrationFailing(Services::FlipConfirmationNeeded, shortDetail, flipConfirm)},
        {"flip confirm, long detail",
         registrationFailing(Services::FlipConfirmationNeeded, longDetail, flipConfirm)},
        {"flip limit", registrationFailing(Services::FlipLimitReached, flipLimitDetail, flipLimit)},
        {"flip limit, no detail", registrationFailing(Services::FlipLimitReached, std::string(), flipLimit)},
        {"device limit", registrationFailing(Services::DeviceLimitReached, deviceLimitDetail,
                                             QStringLiteral("DeviceLimitReached"))},
        {"deregister", deregister()},
        {"deregister, deregistering",
         deregister([](Flows&, ModalScript& script) { script.on(deregisterDialog, submitPassword); })},
        {"deregister, network trouble", deregister([](Flows& flows, ModalScript& script) {
             flows.services->script(QStringLiteral("login"),
                                    ServiceAnswer::failure(Services::Login, Services::NetworkUnavailable));
             script.on(deregisterDialog, submitPassword);
         })},
        {"deregister, refused", deregister([](Flows& flows, ModalScript& script) {
             flows.services->script(QStringLiteral("login"), ServiceAnswer::loginComplete());
             flows.services->script(
                 QStringLiteral("deregisterDesktop"),
                 ServiceAnswer::failure(Services::DeregisterDesktop, Services::WrongPassword));
             script.on(deregisterDialog, submitPassword);
         })},
        {"deregister, not my account", notMyAccount()},
        {"deregister, not my account, refused", notMyAccount([](Flows& flows, ModalScript& script) {
             flows.services->script(
                 QStringLiteral("deregisterDesktop"),
                 ServiceAnswer::failure(Services::DeregisterDesktop, Services::WrongPassword));
             script.on(deregisterDialog, [](QDialog* dialog) {
                 DialogAccess::click(dialog, QStringLiteral("DeregisterButton"));
             });
         })},
    };
}

bool isTextWidget(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QLineEdit*>(widget);
}

// What a label, button or field needs to show all of its text: a wrapped text its longest word and its
// height at the width it has, anything else its size hint.
QSize needs(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label && label->wordWrap()) {
        return {label->minimumSizeHint().width(), label->heightForWidth(label->width())};
    }
    return widget->sizeHint();
}

// Whether the widget lies inside its parent, and so on up to the window, where each of them clips it.
bool insideWindow(const QWidget* widget, const QWidget* window)
{
    QRect area = widget->rect();
    for (const QWidget* inner = widget; inner != window; inner = inner->parentWidget()) {
        area.translate(inner->pos());
        if (!inner->parentWidget()->rect().contains(area)) {
            return false;
        }
    }
    return true;
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// Each visible label, button and field of the window that shows less than it needs, with what it has, and
// each visible widget that reaches out of the window.
QStringList clipped(const QWidget* window)
{
    QStringList found;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window)) {
            continue;
        }
        const QSize needed = isTextWidget(widget) ? needs(widget) : QSize(0, 0);
        if (widget->width() < needed.width() || widget->height() < needed.height()) {
            found << QStringLiteral("%1 has %2 of %3")
                         .arg(widget->objectName(), sizeText(widget->size()), sizeText(needed));
        }
        if (!insideWindow(widget, window)) {
            found << QStringLiteral("%1 at (%2, %3) in %4 reaches out of the window")
                         .arg(widget->objectName())
                         .arg(widget->x())
                         .arg(widget->y())
                         .arg(widget->parentWidget()->objectName());
        }
    }
    return found;
}

// The sides on which the dialog is larger than `formSize` although it would clip nothing with one pixel less.
QStringList needlessGrowth(QDialog* dialog, const QSize& formSize)
{
    const QSize size = dialog->size();
    QStringList needless;
    const auto clipsWith = [&](const QSize& smaller) {
        dialog->setFixedSize(smaller);
        return !clipped(dialog).isEmpty();
    };
    if (size.width() > formSize.width() && !clipsWith(size - QSize(1, 0))) {
        needless << QStringLiteral("wider");
    }
    if (size.height() > formSize.height() && !clipsWith(size - QSize(0, 1))) {
        needless << QStringLiteral("taller");
    }
    dialog->setFixedSize(size);
    return needless;
}

// What clipped() finds in a window at the first time it is drawn: the first picture the user sees.
class FirstPicture : public QObject
{
public:
    explicit FirstPicture(QWidget* window)
        : m_window(window)
    {
        m_window->installEventFilter(this);
    }

    bool drawn() const { return m_drawn; }
    QStringList clippedParts() const { return m_clipped; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_drawn) {
            m_drawn = true;
            m_clipped = clipped(m_window);
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_drawn = false;
    QStringList m_clipped;
};

} // namespace

class tst_NothingClipped : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyStateFits_data();
    void everyStateFits();
};

void tst_NothingClipped::initTestCase()
{
    registerServiceMetaTypes();
    const double scale =
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1.0;
    QWidget probe;
    probe.show();
    QVERIFY2(qFuzzyCompare(probe.devicePixelRatioF(), scale),
             qPrintable(QStringLiteral("drawn at %1 device pixels to the pixel, not %2")
                            .arg(probe.devicePixelRatioF())
                            .arg(scale)));
    qInfo("scale factor %g", scale);
}

void tst_NothingClipped::cleanup()
{
    rejectAllModals();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PlayerSetup::reset();
}

void tst_NothingClipped::everyStateFits_data()
{
    QTest::addColumn<FlowState>("state");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("language");

    for (const auto& named : flowStates()) {
        for (int points : {8, 10, 12, 14}) {
            for (const char* language : {"English", "pseudo"}) {
                QTest::addRow("%s, %d pt, %s", qPrintable(named.first), points, language)
                    << named.second << points << QString::fromLatin1(language);
            }
        }
    }
}

void tst_NothingClipped::everyStateFits()
{
    QFETCH(FlowState, state);
    QFETCH(int, points);
    QFETCH(QString, language);

    // The player's dialog font, for which the forms are laid out, stands in for every desktop's here; only
    // its size changes.
    useDialogFont(points);
    QTranslator translation;
    if (language == QLatin1String("pseudo")) {
        QVERIFY(translation.load(KeshTranslations::pluginTranslationFile(language)));
        QCoreApplication::installTranslator(&translation);
    }
    const auto english = qScopeGuard([&] { QCoreApplication::removeTranslator(&translation); });
    // The forms take their texts and fonts when they are built.
    Flows flows;

    const FirstPicture firstPicture(DialogAccess::dialogNamed(state.shown));
    ModalScript script;
    if (state.reach) {
        state.reach(flows, script);
    }
    QStringList found;
    QSize size;
    QStringList needless;
    script.on(state.shown, [&](QDialog* dialog) {
        found = clipped(dialog);
        size = dialog->size();
        if (state.formSize.isValid()) {
            needless = needlessGrowth(dialog, state.formSize);
        }
        rejectAllModals();
    });
    const auto open = [&] {
        if (state.deregistering) {
            flows.deregistration.show(email);
        } else {
            flows.registration.show();
        }
    };
    QVERIFY(DialogAccess::run(script, open));
    QVERIFY(firstPicture.drawn());
    QVERIFY2(
        firstPicture.clippedParts().isEmpty(),
        qPrintable(
            QStringLiteral("first drawn: %1").arg(firstPicture.clippedParts().join(QStringLiteral("; ")))));
    QVERIFY2(found.isEmpty(),
             qPrintable(QStringLiteral("at %1: %2").arg(sizeText(size), found.join(QStringLiteral("; ")))));
    QVERIFY2(needless.isEmpty(), qPrintable(QStringLiteral("at %1: %2 than %3 without need")
                                                .arg(sizeText(size), needless.join(QStringLiteral(" and ")),
                                                     sizeText(state.formSize))));
}

QTEST_MAIN(tst_NothingClipped)
#include "tst_NothingClipped.moc"
