#pragma once

#include <QAccessibleWidget>

class QLabel;

namespace OrbelPlayerX {

// What assistive technology learns of a label in which a dialog shows its messages: a notification named by
// the message's words. Screen readers speak a notification when it is shown, wherever the focus is (see
// showMessage). They take its role once, so it keeps this one. The accessibility cache owns it and deletes
// it with the label.
class MessageLineAccessible : public QAccessibleWidget
{
public:
    explicit MessageLineAccessible(QLabel* line);

    QString text(QAccessible::Text kind) const override;
};

} // namespace OrbelPlayerX
