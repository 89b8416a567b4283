#pragma once

#include <QObject>
#include <QString>

class QLabel;

namespace OrbelPlayerX {

// The line in which a dialog shows its messages, and while its flow waits on a request, what it waits for.
// Assistive technology knows the line as a notification (MessageLineAccessible); it is hidden while empty,
// keeping its room, and shown anew with each message, which screen readers speak wherever the focus is.
//
// The wait is the flow's to declare: it starts with showPending() and ends with endPending(), with a
// message, or with the dialog closing. Only then does the line say what is pending, with a busy cursor over
// the dialog; the flow disables the buttons that would send the request again for as long.
class MessageLine : public QObject
{
public:
    // Makes `label`, a label of a dialog's form, the dialog's line, for as long as the label lives.
    explicit MessageLine(QLabel* label);

    // Shows `text`, which holds `message` in markup; an empty message empties and hides the line. The flow
    // waits no more.
    void showMessage(const QString& text, const QString& message);

    // The flow waits on a request that `doing` names ("Logging in...").
    void showPending(const QString& doing);
    // The flow waits no more: what was pending goes from the line at once.
    void endPending();
    bool isPending() const { return !m_pending.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPendingNow();

    QLabel* m_label;
    // What the flow waits on, empty while it waits on nothing.
    QString m_pending;
};

} // namespace OrbelPlayerX
