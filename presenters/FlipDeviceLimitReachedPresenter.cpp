/*
 * Shows a message that can only be acknowledged: the OK button and a rejected dialog both end in
 * ok(), so the caller has a single outcome to handle. The links open help pages in the player's
 * language and leave the dialog as it is.
 */
#include "FlipDeviceLimitReachedPresenter.h"

#include "FlipDeviceLimitReachedDialog.h"
#include "WebPages.h"

#include <QLabel>
#include <QPushButton>

namespace OrbelPlayerX {

FlipDeviceLimitReachedPresenter::FlipDeviceLimitReachedPresenter()
    : QObject(nullptr)
    , m_dialog(new FlipDeviceLimitReachedDialog)
{
    connect(m_dialog->okButton(), &QPushButton::clicked, this,
            &FlipDeviceLimitReachedPresenter::serviceOkButtonClicked);
    for (QLabel* link : {m_dialog->dateLabel(), m_dialog->supportLinkLabel()}) {
        connect(link, &QLabel::linkActivated, this, &FlipDeviceLimitReachedPresenter::serviceLinkActivated);
    }
    // Escape and the window's close button end the register flow as OK does. OK accepts the dialog, so each
    // close still brings exactly one answer.
    connect(m_dialog.get(), &QDialog::rejected, this, &FlipDeviceLimitReachedPresenter::ok);
}

void FlipDeviceLimitReachedPresenter::show(const std::string& detail)
{
    m_dialog->showModal(QString::fromStdString(detail));
}

// Serves both labels and chooses the page by the link's target text, not by the label that sent
// it. A target other than these two opens nothing.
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
    m_dialog->acceptDialog();
    emit ok();
}

} // namespace OrbelPlayerX
