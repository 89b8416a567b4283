// Renders every dialog in each state a flow shows it in, to PNG files in the folder given on the command
// line. Each dialog runs its own showModal, so the pictures have the sizes and titles a user gets to see.

#include "AccountLoginDialog.h"
#include "DeregisterComputerDialog.h"
#include "DeviceLimitReachedDialog.h"
#include "FlipDeviceConfirmDialog.h"
#include "FlipDeviceLimitReachedDialog.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QTimer>

#include <functional>

using namespace OrbelPlayerX;

namespace {

const QString email = QStringLiteral("jane@example.com");
const QString notMyAccountWarning = QStringLiteral(
    "A computer can be registered to 1 Orbel Account at a time and a maximum of 3 different accounts in a "
    "12-month period. You should only deregister if you cannot retrieve the password from the account that "
    "this computer is currently registered to.");
const QString refusal = QStringLiteral(
    "Could not deregister using previous user's credentials. Visit customer support link below.");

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

class Camera
{
public:
    explicit Camera(const QDir& folder)
        : folder(folder)
    {}

    // Runs `showModal`; once the dialog is up, applies `whileShown` as a flow would, takes the picture and
    // closes the dialog.
    void take(QDialog& dialog, const QString& name, const std::function<void()>& showModal,
              const std::function<void()>& whileShown = {})
    {
        QTimer::singleShot(0, &dialog, [&dialog, name, whileShown, this] {
            if (whileShown) {
                whileShown();
            }
            // Lets the layouts follow the changes before the picture is taken.
            QTimer::singleShot(0, &dialog, [&dialog, name, this] {
                save(withTitleBar(dialog.grab(), dialog.windowTitle()), name);
                dialog.reject();
            });
        });
        showModal();
    }

    bool failed() const { return failures > 0; }

private:
    void save(const QImage& image, const QString& name)
    {
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        if (!image.save(path)) {
            QTextStream(stderr) << "cannot write " << path << '\n';
            ++failures;
        }
    }

    QDir folder;
    int failures = 0;
};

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
    dialog.setWarningText(notMyAccountWarning);
}

void takeLoginPictures(Camera& camera)
{
    AccountLoginDialog login;
    camera.take(
        login, QStringLiteral("login-error"), [&] { login.showModal(); },
        [&] {
            login.emailInput()->setText(email);
            login.passwordInput()->setText(QStringLiteral("secret"));
            login.setErrorText(QStringLiteral("Those values don't look correct?"));
        });
}

void takeDeregisterPictures(Camera& camera)
{
    DeregisterComputerDialog normal;
    prepareNormalForm(normal);
    camera.take(normal, QStringLiteral("deregister"), [&] { normal.showModal(email); });

    DeregisterComputerDialog notMine;
    prepareNormalForm(notMine);
    camera.take(
        notMine, QStringLiteral("deregister-not-my-account"), [&] { notMine.showModal(email); },
        [&] { enterNotMyAccountMode(notMine); });

    DeregisterComputerDialog refused;
    prepareNormalForm(refused);
    camera.take(
        refused, QStringLiteral("deregister-refused"), [&] { refused.showModal(email); },
        [&] {
            enterNotMyAccountMode(refused);
            refused.setErrorText(refusal);
            refused.deregisterButton()->setEnabled(false);
        });
}

void takeLimitPictures(Camera& camera)
{
    FlipDeviceConfirmDialog confirm;
    camera.take(confirm, QStringLiteral("flip-confirm"), [&] {
        confirm.showModal(QStringLiteral("Registered to another Orbel Account on 3 March 2025."));
    });

    FlipDeviceLimitReachedDialog flipLimit;
    camera.take(flipLimit, QStringLiteral("flip-limit"), [&] {
        flipLimit.showModal(
            QStringLiteral("You can register this computer to another account on 3 March 2026."));
    });
    camera.take(flipLimit, QStringLiteral("flip-limit-no-detail"), [&] { flipLimit.showModal(QString()); });

    DeviceLimitReachedDialog deviceLimit;
    camera.take(deviceLimit, QStringLiteral("device-limit"), [&] {
        deviceLimit.showModal(QStringLiteral("The Orbel Account %1 has 5 registered players.").arg(email));
    });
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform's default font (12 pt) is no desktop's dialog font. The forms are laid out for the
    // player's, 8 pt "MS Shell Dlg 2", which their rich texts also name; a condensed face comes closest to its
    // widths where it is not installed.
    QFont::insertSubstitution(QStringLiteral("MS Shell Dlg 2"), QStringLiteral("DejaVu Sans Condensed"));
    QApplication::setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: dialog-pictures <folder>\n";
        return 2;
    }
    const QDir folder(app.arguments().at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << folder.path() << '\n';
        return 1;
    }
    Camera camera(folder);
    takeLoginPictures(camera);
    takeDeregisterPictures(camera);
    takeLimitPictures(camera);
    return camera.failed() ? 1 : 0;
}
