/*
 * Watches every event of the application through a filter and acts when a dialog is shown or
 * painted. Neither action runs inside the event itself: both are queued on the dialog, so they run
 * once control is back in an event loop, and are dropped if the dialog is destroyed first. The
 * application object must exist before a driver is created.
 */
#include "DialogDriver.h"

#include "Meter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>

DialogDriver::DialogDriver()
{
    QCoreApplication::instance()->installEventFilter(this);
}

DialogDriver::~DialogDriver()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void DialogDriver::readAtFirstPaint(const QString& dialogName, Meter& meter, qint64* reading, Action then)
{
    m_paintedName = dialogName;
    m_meter = &meter;
    m_reading = reading;
    m_afterPaint = std::move(then);
}

bool DialogDriver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Paint) {
        if (auto* dialog = qobject_cast<QDialog*>(watched)) {
            event->type() == QEvent::Show ? shown(dialog) : painted(dialog);
        }
    }
    // The event is never swallowed, so the dialog still shows and paints as usual.
    return false;
}

void DialogDriver::shown(QDialog* dialog)
{
    const auto action = m_onShown.constFind(dialog->objectName());
    if (action != m_onShown.constEnd()) {
        QMetaObject::invokeMethod(
            dialog, [dialog, run = *action] { run(dialog); }, Qt::QueuedConnection);
    }
}

// The dialog's own paint event comes first; its children are painted in the same pass, which has ended by
// the time a call queued now runs.
void DialogDriver::painted(QDialog* dialog)
{
    if (m_paintedName.isEmpty() || dialog->objectName() != m_paintedName) {
        return;
    }
    // Forgotten before queuing, so a second paint of the same dialog takes no further reading.
    m_paintedName.clear();
    QMetaObject::invokeMethod(
        dialog,
        [this, dialog, then = std::move(m_afterPaint)] {
            *m_reading = m_meter->reading();
            then(dialog);
        },
        Qt::QueuedConnection);
}
