#pragma once

#include <QAccessibleWidget>

class QLabel;

namespace OrbelPlayerX {

// What assistive technology learns of a rich-text label that holds one link: a link named by its visible
// words, whose press action follows it as a click does (the label emits linkActivated with the link's
// target). The toolkit makes such a label a plain label without a hypertext interface, which screen readers
// speak as "label". The accessibility cache owns it and deletes it with the label.
class LinkLabelAccessible : public QAccessibleWidget
{
public:
    explicit LinkLabelAccessible(QLabel* label);

    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QLabel* label() const;
};

} // namespace OrbelPlayerX
