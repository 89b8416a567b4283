#pragma once

#include <QAccessibleWidget>

class QLabel;

namespace OrbelPlayerX {

// What assistive technology learns of a label in which a dialog shows its messages: while it holds a message,
// a notification named by the message's words; while empty, a plain label. Screen readers speak a
// notification when it is shown, wherever the focus is (see announceMessage); an empty line shown with its
// dialog says nothing. The accessibility cache owns it and deletes it with the label.
class MessageLineAccessible : public QAccessibleWidget
{
public:
    explicit MessageLineAccessible(QLabel* line);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;

private:
    QString message() const;
};

} // namespace OrbelPlayerX
