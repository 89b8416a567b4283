/*
 * Builds the expectations for the dialog that tells the user this computer cannot be registered to
 * another account yet. flipDeviceLimitReached() sets usualText first, because focusRounds() and
 * controls() take it as the detail, and then collects the lists into a DialogUnderTest. The detail
 * line in DateLabel joins that sentence with a link, and its exact spacing recurs in texts(),
 * controls() and detail.words. Without a detail the whole label goes, which changes the focus
 * order.
 */
#include "DialogUnderTest.h"
#include "FlipDeviceLimitReachedDialog.h"

namespace KeshDialogTest {
namespace {

using OrbelPlayerX::FlipDeviceLimitReachedDialog;
using OrbelPlayerX::IFlipDeviceLimitReachedDialog;

const QString webLink = QStringLiteral("Link: opens a web page in your browser.");

QList<FormObject> objects()
{
    const int keyboardLinks = int(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return {
        {"label", "QLabel", {{"minimumSize", QSize(0, 30)}, {"font", "bold"}}},
        {"AccountDetailsLabel", "QLabel", {{"minimumSize", QSize(500, 36)}, {"wordWrap", true}}},
        {"DateLabel",
         "QLabel",
         {{"minimumSize", QSize(0, 36)},
          {"wordWrap", true},
          {"openExternalLinks", false},
          {"textInteractionFlags", keyboardLinks}}},
        {"SupportLink",
         "QLabel",
         {{"minimumSize", QSize(0, 36)},
          {"wordWrap", true},
          {"openExternalLinks", false},
          {"textInteractionFlags", keyboardLinks}}},
        {"line", "QFrame", {{"frameShape", "HLine"}, {"frameShadow", "Sunken"}}},
        {"OKButton", "QPushButton", rowButton(QSize(100, 0))},
    };
}

QList<FormText> texts()
{
    // The font goes into all three runs of the detail line, and %2 becomes a literal %1, the place
    // the form keeps for the detail. The single arg() call does not replace that inserted %1
    // again. The first run thus reads {'MS Shell Dlg 2', 8pt:  %1  }, where the second blank after
    // the colon belongs to the text.
    const QString shellFont = QStringLiteral("'MS Shell Dlg 2', 8pt");
    return {
        {"title before the first showing", "FlipDeviceLimitReached", "windowTitle", "Dialog"},
        {"heading", "label", "text", "{#ff0000, bold: Registration Limit Reached}"},
        {"account details", "AccountDetailsLabel", "text",
         "This computer has previously been registered to a Orbel Account using a different email address."},
        {"detail line", "DateLabel", "text",
         QStringLiteral("{%1:  %2  }{%1, link learn_more, underline, #0000ff: Learn more about device "
                        "registration limits}{%1: .}")
             .arg(shellFont, QStringLiteral("%1"))},
        {"support", "SupportLink", "text",
         "If you need assistance registering this computer, contact {link support, underline, #0000ff: Orbel "
         "Support}."},
        {"OK", "OKButton", "text", "OK"},
        {"detail line description", "DateLabel", "accessibleDescription", webLink},
        {"support description", "SupportLink", "accessibleDescription", webLink},
    };
}

QList<KeyPress> keys()
{
    return {
        {"Return", "", Qt::Key_Return, "", false},
        {"Enter", "", Qt::Key_Enter, "", false},
        {"Return on OK", "OKButton", Qt::Key_Return, "", false},
        {"Escape", "", Qt::Key_Escape, "", true},
    };
}

// The rounds start from OKButton and list it last. With an empty detail DateLabel is hidden, as
// detail.emptyHides says, so its link is no stop and Tab goes from OKButton straight to
// SupportLink.
QList<FocusRound> focusRounds(const QString& detail)
{
    return {
        {"Tab", Qt::Key_Tab, detail, {"DateLabel", "SupportLink", "OKButton"}},
        {"Backtab", Qt::Key_Backtab, detail, {"SupportLink", "DateLabel", "OKButton"}},
        {"Tab without a detail line", Qt::Key_Tab, "", {"SupportLink", "OKButton"}},
    };
}

// The name of DateLabel is built from the detail, so the argument must be the text the dialog is
// shown with.
QList<AccessibleControl> controls(const QString& detail)
{
    return {
        // The detail line begins with a blank in front of the detail.
        {"DateLabel", QAccessible::StaticText,
         " " + detail + "  Learn more about device registration limits.", webLink},
        {"SupportLink", QAccessible::StaticText,
         "If you need assistance registering this computer, contact Orbel Support.", webLink},
        {"OKButton", QAccessible::Button, "OK", ""},
    };
}

} // namespace

DialogUnderTest flipDeviceLimitReached()
{
    DialogUnderTest dialog;
    dialog.formName = QStringLiteral("FlipDeviceLimitReached");
    dialog.initialSize = QSize(518, 273);
    dialog.title = QStringLiteral("Registration Limit Reached");
    dialog.usualText = QStringLiteral("You can register this computer to another account on 3 March 2026.");
    reachThrough<FlipDeviceLimitReachedDialog, IFlipDeviceLimitReachedDialog>(&dialog);
    dialog.markupLabel = QStringLiteral("DateLabel");
    dialog.detail.label = QStringLiteral("DateLabel");
    // The plain words of the detail line, with %1 for the detail. The blank in front, the two
    // blanks behind it and the final full stop match the runs in texts() and the name in
    // controls().
    dialog.detail.words = QStringLiteral(" %1  Learn more about device registration limits.");
    dialog.detail.emptyHides = true;
    dialog.objects = objects();
    dialog.tabOrder = QStringList{"DateLabel", "SupportLink", "OKButton"};
    dialog.texts = texts();
    dialog.keys = keys();
    dialog.links = {{"learn more", "DateLabel", "learn_more"}, {"support", "SupportLink", "support"}};
    dialog.focusRounds = focusRounds(dialog.usualText);
    dialog.controls = controls(dialog.usualText);
    return dialog;
}

} // namespace KeshDialogTest
