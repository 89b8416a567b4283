/*
 * Turns random draws into one user action on the dialog it is given. actOn chooses a handler by
 * the dialog's object name, the handler draws an action, and the helpers carry it out on the
 * dialog's own widgets, which they also find by object name. An action can run a nested dialog's
 * loop before it returns, and actOn may then be entered again for that dialog; nothing about a
 * dialog is kept between calls. The draws come from the run's shared StressRandom, so their number
 * and order are part of what a seed replays.
 */
#include "RandomUserActions.h"

#include "DialogAccess.h"
#include "Input.h"
#include "StressRandom.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace KeshTest {

RandomUserActions::RandomUserActions(StressRandom& random, Note note)
    : random(random)
    , note(std::move(note))
{}

void RandomUserActions::actOn(QDialog* dialog)
{
    const QString name = dialog->objectName();
    if (name == QLatin1String("AccountLogin")) {
        onLogin(dialog);
    } else if (name == QLatin1String("DeregisterComputer")) {
        onDeregister(dialog);
    } else if (name == QLatin1String("FlipDeviceConfirm")) {
        onFlipConfirm(dialog);
    } else if (name == QLatin1String("FlipDeviceLimitReached")) {
        onFlipLimit(dialog);
    } else if (name == QLatin1String("DeviceLimitReached")) {
        onDeviceLimit(dialog);
    } else {
        // Rejecting it ends its modal loop, so a dialog without a handler does not stay on top for
        // the rest of the run.
        note(QStringLiteral("an unknown dialog \"%1\" is on top: closed").arg(name));
        dialog->reject();
    }
}

void RandomUserActions::onLogin(QDialog* dialog)
{
    // Cases that share an action set its weight: three in ten submit filled fields, two in ten
    // dismiss the dialog, and each other action gets one in ten. A new action needs a higher bound
    // as well as its case, because `default` stands for the one value left over.
    switch (random.below(10)) {
    case 0:
    case 1:
    case 2:
        return submitLogin(dialog, true);
    case 3:
        return submitLogin(dialog, false);
    case 4:
        return click(dialog, "CancelButton");
    case 5:
    case 6:
        return dismiss(dialog);
    case 7:
        return followLink(dialog, "LearnMoreLink", "about_vod");
    case 8:
        return click(dialog, "CreateAccountButton");
    default:
        return click(dialog, "ForgotPasswordButton");
    }
}

void RandomUserActions::onDeregister(QDialog* dialog)
{
    // Three in eleven submit filled fields and two in eleven follow the not_my_account link; the
    // other six values go to one action each.
    switch (random.below(11)) {
    case 0:
    case 1:
    case 2:
        return submitDeregister(dialog, true);
    case 3:
        return submitDeregister(dialog, false);
    case 4:
        return click(dialog, "CancelButton");
    case 5:
        return dismiss(dialog);
    case 6:
    case 7:
        return followLink(dialog, "NotMyAccountLink", "not_my_account");
    case 8:
        return followLink(dialog, "RegistrationLimitsLink", "registration_limits");
    case 9:
        return followLink(dialog, "CustomerSupportLink", "customer_support");
    default:
        return click(dialog, "ForgotPasswordButton");
    }
}

void RandomUserActions::onFlipConfirm(QDialog* dialog)
{
    switch (random.below(5)) {
    case 0:
    case 1:
        return click(dialog, "RegisterButton");
    case 2:
        return click(dialog, "CancelButton");
    case 3:
        return dismiss(dialog);
    default:
        return followLink(dialog, "LearnMore", "about_vod");
    }
}

void RandomUserActions::onFlipLimit(QDialog* dialog)
{
    switch (random.below(4)) {
    case 0:
        return click(dialog, "OKButton");
    case 1:
        return dismiss(dialog);
    case 2:
        return followLink(dialog, "DateLabel", "learn_more");
    default:
        return followLink(dialog, "SupportLink", "support");
    }
}

void RandomUserActions::onDeviceLimit(QDialog* dialog)
{
    switch (random.below(3)) {
    case 0:
        return click(dialog, "OpenDeviceManagerButton");
    case 1:
        return click(dialog, "CancelButton");
    default:
        return dismiss(dialog);
    }
}

void RandomUserActions::submitLogin(QDialog* dialog, bool filled)
{
    // Two bits say which fields to empty: 1 the email, 2 the password, 3 both. Starting at 1 makes
    // sure that an unfilled login lacks at least one of them, and 0 leaves both filled.
    const int emptied = filled ? 0 : 1 + random.below(3);
    type(dialog, "EmailInput", emptied & 1 ? QString() : filledValue());
    type(dialog, "PasswordInput", emptied & 2 ? QString() : filledValue());
    click(dialog, "LoginButton");
}

void RandomUserActions::submitDeregister(QDialog* dialog, bool filled)
{
    // In the other half of the cases the user field keeps what it holds, so an unfilled form may
    // lack only its password.
    if (random.percent(50)) {
        type(dialog, "UserInput", filled ? filledValue() : QString());
    }
    type(dialog, "PasswordInput", filled ? filledValue() : QString());
    click(dialog, "DeregisterButton");
}

void RandomUserActions::type(QDialog* dialog, const char* input, const QString& text)
{
    auto* field = DialogAccess::widget<QLineEdit>(dialog, QString::fromLatin1(input));
    // The caller has drawn the text by now, so whether the field is enabled does not change the
    // number of draws.
    if (field->isEnabled()) {
        // Passing all three values to one arg() fills the markers in a single pass, so a typed "%1
        // %2" is noted as it stands; chained calls would fill in those markers as well.
        note(QStringLiteral("%1: type \"%2\" into %3")
                 .arg(dialog->objectName(), text.left(40), QLatin1String(input)));
        field->setFocus(Qt::OtherFocusReason);
        // Makes the new text replace the old one instead of adding to it; for an empty text this
        // is the whole action.
        field->clear();
        if (!text.isEmpty()) {
            // In one key event, as an input method hands over a word: key by key, long values would take
            // most of the run's time.
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text, Qt::NoModifier);
        }
    }
}

void RandomUserActions::click(QDialog* dialog, const char* button)
{
    auto* target = DialogAccess::widget<QAbstractButton>(dialog, QString::fromLatin1(button));
    note(QStringLiteral("%1: click %2%3")
             .arg(dialog->objectName(), QLatin1String(button),
                  QLatin1String(target->isEnabled() ? "" : " (disabled)")));
    // A disabled button ignores the click, as it does a user's.
    target->click();
}

void RandomUserActions::followLink(QDialog* dialog, const char* label, const char* target)
{
    // The link is followed even while its label is hidden; the note just records that.
    auto* carrier = DialogAccess::widget<QLabel>(dialog, QString::fromLatin1(label));
    note(QStringLiteral("%1: link %2%3")
             .arg(dialog->objectName(), QLatin1String(target),
                  QLatin1String(carrier->isVisible() ? "" : " (not shown)")));
    clickLink(carrier, QString::fromLatin1(target));
}

void RandomUserActions::dismiss(QDialog* dialog)
{
    // These need not all close the dialog: a plain QDialog rejects on Escape, but on Enter it
    // clicks its default button, if it has one, which may submit the form instead.
    switch (random.below(3)) {
    case 0:
        note(QStringLiteral("%1: Escape").arg(dialog->objectName()));
        return pressKey(dialog, Qt::Key_Escape);
    case 1:
        note(QStringLiteral("%1: Enter").arg(dialog->objectName()));
        return pressKey(dialog, Qt::Key_Return);
    default:
        note(QStringLiteral("%1: window closed").arg(dialog->objectName()));
        dialog->close();
    }
}

QString RandomUserActions::filledValue()
{
    // No value is empty, which submitLogin and submitDeregister need to tell a filled field from
    // an emptied one; two spaces count as filled. The rest try markup, arg() markers, a
    // right-to-left override and 300 characters without a break.
    static const QVector<QString> values{
        QStringLiteral("ana@example.com"),
        QStringLiteral("secret"),
        QStringLiteral("  "),
        QStringLiteral("<b>ana</b>&amp;<a href=\"about_vod\">x</a>"),
        QStringLiteral("%1 %2 \u00e9\u00e8\u202e"),
        QString(300, QLatin1Char('w')),
    };
    return random.pick(values);
}

} // namespace KeshTest
