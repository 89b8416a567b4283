#include "FlipDeviceLimitReachedPresenter.h"

#include "FlipDeviceLimitReachedDialog.h"
#include "WebPages.h"

namespace OrbelPlayerX {

FlipDeviceLimitReachedPresenter::FlipDeviceLimitReachedPresenter()
    : QObject(nullptr)
    , dialog(new FlipDeviceLimitReachedDialog)
{
    QObject::connect(dialog->okButton(), SIGNAL(clicked()), this, SLOT(serviceOkButtonClicked()));
    QObject::connect(dialog->dateLabel(), SIGNAL(linkActivated(QString)), this,
                     SLOT(serviceLinkActivated(QString)));
    QObject::connect(dialog->supportLinkLabel(), SIGNAL(linkActivated(QString)), this,
                     SLOT(serviceLinkActivated(QString)));
    // Escape and the window's close button end the register flow as OK does. OK accepts the dialog, so each
    // close still brings exactly one answer.
    QObject::connect(dialog, SIGNAL(rejected()), this, SIGNAL(ok()));
}

FlipDeviceLimitReachedPresenter::~FlipDeviceLimitReachedPresenter()
{
    QObject::disconnect(dialog, nullptr, nullptr, nullptr);
    dialog->deleteLater();
}

void FlipDeviceLimitReachedPresenter::show(const std::string& detail)
{
    dialog->showModal(QString::fromStdString(detail));
}

void FlipDeviceLimitReachedPresenter::serviceLinkActivated(QString link)
{
    if (link == QLatin1String("support")) {
        WebPages::openInPlayerLanguage(
            WebPages::supportPage(QStringLiteral("/support/player-help/contact-ce-reg-help/")));
    } else if (link == QLatin1String("learn_more")) {
        WebPages::openInPlayerLanguage(
            WebPages::supportPage(QStringLiteral("/support/player-help/vod-reg-limits/")));
    }
}

void FlipDeviceLimitReachedPresenter::serviceOkButtonClicked()
{
    dialog->acceptDialog();
    emit ok();
}

} // namespace OrbelPlayerX
