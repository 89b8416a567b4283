#pragma once

#include <QObject>

class QKeyEvent;
class QLabel;

namespace OrbelPlayerX {

// Lets a keyboard follow the links of a label whose text interaction flags allow it, as a mouse does. The
// toolkit's label takes the focus on Tab but selects its first link only on a second Tab, so Enter in
// between would reach the dialog's default button instead; Backtab on a link that starts the text selects
// that same link again, so the focus never leaves backwards; and only Enter follows a selected link. With
// this, Tab into the label selects its first link (Backtab its last), Backtab leaves from its first link,
// and Space follows a link like Enter. Either way the label only emits linkActivated with the link's target.
class LinkKeyboardAccess : public QObject
{
public:
    // Watches `label` for as long as the label lives.
    explicit LinkKeyboardAccess(QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectLink(Qt::FocusReason reason);
    bool handleKey(const QKeyEvent* key);

    QLabel* m_label;
};

} // namespace OrbelPlayerX
