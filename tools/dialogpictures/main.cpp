// Renders every dialog in each state a flow shows it in, to PNG files in the folder given on the command
// line, in English or in the language that --language names, at the font size that --points names, on the
// palette that --palette names and, with --right-to-left, laid out from right to left. Each
// dialog runs its own showModal, so the pictures have the sizes and titles a user gets to see.

#include "AccountLoginDialog.h"
#include "DeregisterComputerDialog.h"
#include "DesktopPalette.h"
#include "DeviceLimitReachedDialog.h"
#include "DialogFont.h"
#include "FlipDeviceConfirmDialog.h"
#include "FlipDeviceLimitReachedDialog.h"
#include "PluginTranslation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QTimer>

#include <functional>

using namespace OrbelPlayerX;

namespace {

const QString email = QStringLiteral("jane@example.com");
// The flows' messages, which they pass translated.
const char* const notMyAccountWarning =
    "A computer can be registered to 1 Orbel Account at a time and a maximum of 3 different accounts in a "
    "12-month period. You should only deregister if you cannot retrieve the password from the account that "
    "this computer is currently registered to.";
const char* const refusal =
    "Could not deregister using previous user's credentials. Visit customer support link below.";

// The window system draws the real title bar; a caption strip with the title stands in for it.
QImage withTitleBar(const QPixmap& content, const QString& title)
{
    const int barHeight = 28;
    QImage image(content.width(), content.height() + barHeight, QImage::Format_RGB32);
    image.fill(QColor(0xd8, 0xd8, 0xd8));
    QPainter painter(&image);
    painter.drawText(QRect(10, 0, content.width() - 20, barHeight), Qt::AlignVCenter | Qt::AlignLeft, title);
    painter.drawPixmap(0, barHeight, content);
    return image;
}

// Runs `showModal`; once the dialog is up, applies `whileShown` as a flow would, saves the picture into
// `path` and closes the dialog. Returns whether the picture was saved.
bool takePicture(QDialog& dialog, const QString& path, const std::function<void()>& showModal,
                 const std::function<void()>& whileShown = {})
{
    bool saved = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (whileShown) {
            whileShown();
        }
        // Lets the layouts follow the changes before the picture is taken.
        QTimer::singleShot(0, &dialog, [&] {
            saved = withTitleBar(dialog.grab(), dialog.windowTitle()).save(path);
            dialog.reject();
        });
    });
    showModal();
    if (!saved) {
        QTextStream(stderr) << "cannot write " << path << '\n';
    }
    return saved;
}

// The deregister dialog as the deregister flow opens it for a known account.
void prepareNormalForm(IDeregisterComputerDialog& dialog)
{
    dialog.userInput()->setEnabled(false);
    dialog.customerSupportLinkLabel()->hide();
    dialog.registrationLimitsLinkLabel()->hide();
    dialog.notMyAccountLinkLabel()->show();
    dialog.warningLabel()->hide();
}

// What the flow does when the user follows "This is not my Orbel Account".
void enterNotMyAccountMode(IDeregisterComputerDialog& dialog)
{
    dialog.userInput()->setEnabled(false);
    dialog.passwordInput()->setEnabled(false);
    dialog.notMyAccountLinkLabel()->hide();
    dialog.customerSupportLinkLabel()->show();
    dialog.registrationLimitsLinkLabel()->show();
    dialog.warningLabel()->show();
    dialog.setWarningText(QCoreApplication::translate("QObject", notMyAccountWarning));
}

bool takeLoginPictures(const QDir& folder)
{
    AccountLoginDialog login;
    return takePicture(
        login, folder.filePath(QStringLiteral("login-error.png")), [&] { login.showModal(); },
        [&] {
            login.emailInput()->setText(email);
            login.passwordInput()->setText(QStringLiteral("secret"));
            login.setErrorText(QCoreApplication::translate("QObject", "Those values don't look correct?"));
        });
}

bool takeDeregisterPictures(const QDir& folder)
{
    DeregisterComputerDialog normal;
    prepareNormalForm(normal);
    bool saved = takePicture(normal, folder.filePath(QStringLiteral("deregister.png")),
                             [&] { normal.showModal(email); });

    DeregisterComputerDialog notMine;
    prepareNormalForm(notMine);
    saved &= takePicture(
        notMine, folder.filePath(QStringLiteral("deregister-not-my-account.png")),
        [&] { notMine.showModal(email); }, [&] { enterNotMyAccountMode(notMine); });

    DeregisterComputerDialog refused;
    prepareNormalForm(refused);
    saved &= takePicture(
        refused, folder.filePath(QStringLiteral("deregister-refused.png")), [&] { refused.showModal(email); },
        [&] {
            enterNotMyAccountMode(refused);
            refused.setErrorText(QCoreApplication::translate("QObject", refusal));
            refused.deregisterButton()->setEnabled(false);
        });
    return saved;
}

bool takeLimitPictures(const QDir& folder)
{
    FlipDeviceConfirmDialog confirm;
    bool saved = takePicture(confirm, folder.filePath(QStringLiteral("flip-confirm.png")), [&] {
        confirm.showModal(QStringLiteral("Registered to another Orbel Account on 3 March 2025."));
    });

    FlipDeviceLimitReachedDialog flipLimit;
    saved &= takePicture(flipLimit, folder.filePath(QStringLiteral("flip-limit.png")), [&] {
        flipLimit.showModal(
            QStringLiteral("You can register this computer to another account on 3 March 2026."));
    });
    saved &= takePicture(flipLimit, folder.filePath(QStringLiteral("flip-limit-no-detail.png")),
                         [&] { flipLimit.showModal(QString()); });

    DeviceLimitReachedDialog deviceLimit;
    saved &= takePicture(deviceLimit, folder.filePath(QStringLiteral("device-limit.png")), [&] {
        deviceLimit.showModal(QStringLiteral("The Orbel Account %1 has 5 registered players.").arg(email));
    });
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders every dialog of the account view plug-in to PNG files."));
    parser.addHelpOption();
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("Shows the dialogs in <language>: pseudo for the pseudo-translation, or a compiled "
                       "catalogue (.qm)."),
        QStringLiteral("language"));
    parser.addOption(language);
    const QCommandLineOption points(
        QStringLiteral("points"),
        QStringLiteral("Shows the dialogs in the player's dialog font at <points> instead of 8, as a desktop "
                       "with a larger font would."),
        QStringLiteral("points"), QStringLiteral("8"));
    parser.addOption(points);
    const QCommandLineOption palette(QStringLiteral("palette"),
                                     QStringLiteral("Shows the dialogs on <palette>: %1.")
                                         .arg(ModalDriver::desktopPaletteNames().join(QStringLiteral(", "))),
                                     QStringLiteral("palette"), QStringLiteral("light"));
    parser.addOption(palette);
    const QCommandLineOption rightToLeft(QStringLiteral("right-to-left"),
                                         QStringLiteral("Lays the dialogs out from right to left."));
    parser.addOption(rightToLeft);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the pictures go."));
    parser.process(app);
    const int pointSize = parser.value(points).toInt();
    if (parser.positionalArguments().size() != 1 || pointSize <= 0 ||
        !ModalDriver::useDesktopPalette(parser.value(palette))) {
        parser.showHelp(2);
    }
    if (parser.isSet(rightToLeft)) {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    // The player's dialog font, not the offscreen platform's 12 pt default.
    ModalDriver::useDialogFont(pointSize);
    if (parser.isSet(language)) {
        const QString failure = KeshTranslations::installPluginTranslation(parser.value(language));
        if (!failure.isEmpty()) {
            QTextStream(stderr) << failure << '\n';
            return 1;
        }
    }
    const QDir folder(parser.positionalArguments().at(0));
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << folder.path() << '\n';
        return 1;
    }
    const bool login = takeLoginPictures(folder);
    const bool deregister = takeDeregisterPictures(folder);
    const bool limits = takeLimitPictures(folder);
    return login && deregister && limits ? 0 : 1;
}
