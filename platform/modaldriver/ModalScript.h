#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

#include <functional>

class QDialog;

namespace ModalDriver {

// Drives modal dialogs from inside their own event loops. Each step waits until the active modal widget is a
// visible dialog with the given object name (and, optionally, until `ready` holds for it), then runs its
// action. Call start() before the blocking call that opens the first dialog.
//
// A script that waits longer than its timeout for a step, or finds a dialog left open for that long after its
// last step, records a failure and rejects every modal dialog from then on, so that a broken flow fails its
// test instead of hanging it.
class ModalScript : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void(QDialog*)>;
    using Condition = std::function<bool(QDialog*)>;

    explicit ModalScript(int timeoutMs = 10000);

    ModalScript& on(const QString& dialogObjectName, Action action, Condition ready = {});
    void start();

    bool finished() const { return m_next == m_steps.size(); }
    QString failure() const { return m_failure; }

private slots:
    void poll();

private:
    struct Step
    {
        QString dialogName;
        Action action;
        Condition ready;
    };

    void fail(const QString& reason);
    QString describeActiveModal() const;

    QVector<Step> m_steps;
    int m_next = 0;
    bool m_actionPending = false;
    int m_timeoutMs;
    QTimer m_timer;
    QElapsedTimer m_sinceProgress;
    QString m_failure;
};

// Rejects (or closes) every open modal widget, innermost first.
void rejectAllModals();

} // namespace ModalDriver
