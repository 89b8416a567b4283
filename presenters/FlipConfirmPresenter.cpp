/*
 * Runs a confirmation dialog and turns the way it closes into one answer. Register accepts the
 * dialog and emits ok(); Cancel only rejects it, so that Cancel, Escape and the window's close
 * button share the path through the rejected signal to canceled(). The learn-more link opens a
 * page and leaves the question open.
 */
#include "FlipConfirmPresenter.h"

#include "FlipDeviceConfirmDialog.h"
#include "WebPages.h"

#include <QLabel>
#include <QPushButton>

namespace OrbelPlayerX {

FlipConfirmPresenter::FlipConfirmPresenter()
    : QObject(nullptr)
    , m_dialog(new FlipDeviceConfirmDialog)
{
    connect(m_dialog.get(), &QDialog::rejected, this, &FlipConfirmPresenter::serviceRejected);
    connect(m_dialog->cancelButton(), &QPushButton::clicked, this,
            &FlipConfirmPresenter::serviceCancelButton);
    connect(m_dialog->registerButton(), &QPushButton::clicked, this,
            &FlipConfirmPresenter::serviceRegisterButton);
    connect(m_dialog->learnMoreLabel(), &QLabel::linkActivated, this,
            &FlipConfirmPresenter::serviceLearnMoreClick);
}

void FlipConfirmPresenter::show(const std::string& detail)
{
    m_dialog->showModal(QString::fromStdString(detail));
}

void FlipConfirmPresenter::serviceRegisterButton()
{
    m_dialog->acceptDialog();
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
    // Does not emit canceled() itself: serviceRejected does so when the dialog reports the
    // rejection, and a second emission would give two answers.
    m_dialog->rejectDialog();
}

} // namespace OrbelPlayerX
