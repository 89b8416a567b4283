#include "FlipConfirmPresenter.h"

#include "FlipDeviceConfirmDialog.h"
#include "WebPages.h"
#include "Wiring.h"

namespace OrbelPlayerX {

FlipConfirmPresenter::FlipConfirmPresenter()
    : FlipConfirmPresenter(std::make_unique<FlipDeviceConfirmDialog>())
{
    Wiring::connectOrThrow(dialog, SIGNAL(rejected()), this, SLOT(serviceRejected()));
    Wiring::connectOrThrow(dialog->cancelButton(), SIGNAL(clicked()), this, SLOT(serviceCancelButton()));
    Wiring::connectOrThrow(dialog->registerButton(), SIGNAL(clicked()), this, SLOT(serviceRegisterButton()));
    Wiring::connectOrThrow(dialog->learnMoreLabel(), SIGNAL(linkActivated(QString)), this,
                           SLOT(serviceLearnMoreClick(QString)));
}

// Once this constructor has run the object counts as built, so a failure in the wiring above runs the
// destructor, which gives the dialog back.
FlipConfirmPresenter::FlipConfirmPresenter(std::unique_ptr<IFlipDeviceConfirmDialog> ownedDialog)
    : QObject(nullptr)
    , dialog(ownedDialog.release())
{}

FlipConfirmPresenter::~FlipConfirmPresenter()
{
    QObject::disconnect(dialog, nullptr, nullptr, nullptr);
    dialog->deleteLater();
}

void FlipConfirmPresenter::show(const std::string& detail)
{
    dialog->showModal(QString::fromStdString(detail));
}

void FlipConfirmPresenter::serviceRegisterButton()
{
    dialog->acceptDialog();
    emit ok();
}

void FlipConfirmPresenter::serviceLearnMoreClick(QString)
{
    WebPages::openInPlayerLanguage(WebPages::computerRegistrationLimitsPage());
}

void FlipConfirmPresenter::serviceRejected()
{
    emit canceled();
}

void FlipConfirmPresenter::serviceCancelButton()
{
    dialog->rejectDialog();
}

} // namespace OrbelPlayerX
