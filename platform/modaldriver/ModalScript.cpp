#include "ModalScript.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace ModalDriver {

ModalScript::ModalScript(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
}

ModalScript& ModalScript::on(const QString& dialogObjectName, Action action, Condition ready)
{
    m_steps.append({dialogObjectName, std::move(action), std::move(ready)});
    return *this;
}

void ModalScript::start()
{
    m_sinceProgress.start();
    m_timer.start();
}

void ModalScript::poll()
{
    if (!m_failure.isEmpty()) {
        rejectAllModals();
        return;
    }
    if (m_actionPending) {
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (finished()) {
        if (!dialog) {
            m_sinceProgress.start();
        } else if (m_sinceProgress.hasExpired(m_timeoutMs)) {
            fail(QStringLiteral("dialog left open after the last step: %1").arg(describeActiveModal()));
        }
        return;
    }
    const Step& step = m_steps.at(m_next);
    const bool matches = dialog && dialog->isVisible() && dialog->objectName() == step.dialogName;
    if (matches && (!step.ready || step.ready(dialog))) {
        // The action runs from its own event, not from this timer's: a timer does not fire again while its
        // slot runs, so an action that opens a nested modal loop would otherwise stop all polling inside
        // that loop. The step counts as done before it runs, as the action may never return to here.
        const Action action = step.action;
        ++m_next;
        m_sinceProgress.start();
        m_actionPending = true;
        const QPointer<QDialog> target(dialog);
        QMetaObject::invokeMethod(
            this,
            [this, action, target] {
                m_actionPending = false;
                if (target) {
                    action(target);
                }
            },
            Qt::QueuedConnection);
        return;
    }
    if (m_sinceProgress.hasExpired(m_timeoutMs)) {
        fail(QStringLiteral("timed out waiting for step %1 on \"%2\"; active modal: %3")
                 .arg(m_next + 1)
                 .arg(step.dialogName, describeActiveModal()));
    }
}

void ModalScript::fail(const QString& reason)
{
    m_failure = reason;
    rejectAllModals();
}

QString ModalScript::describeActiveModal() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? QStringLiteral("\"%1\"").arg(modal->objectName()) : QStringLiteral("none");
}

void rejectAllModals()
{
    for (int guard = 0; guard < 32; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }
}

} // namespace ModalDriver
