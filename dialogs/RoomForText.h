#pragma once

#include <QList>
#include <QObject>
#include <QVector>

class QDialog;
class QLayoutItem;
class QSize;
class QWidget;

namespace OrbelPlayerX {

// Keeps a dialog of fixed size large enough for its texts. Whenever the dialog is shown or its content
// changes while it is shown, every visible label, button and field must get the room its text needs (a
// wrapped text its longest word and its height at the width it gets, anything else its size hint) and every
// visible widget must lie inside the dialog. Where that fails, the dialog grows, still fixed, to the least
// size at which it holds. The forms are laid out for one font; a larger one, a scale factor or a longer
// language may need more. The dialog never shrinks here: the size its showing fixes is where it starts from.
class RoomForText : public QObject
{
public:
    // Watches `dialog`, whose widgets its form has built, for as long as the dialog lives.
    explicit RoomForText(QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A widget of the dialog, the layout item that holds it, and whether it is a label, button or field.
    struct Part
    {
        QWidget* widget;
        const QLayoutItem* item;
        bool showsText;
    };

    void grow();
    QVector<Part> shownParts() const;
    void activateLayouts() const;
    void layOut(const QSize& size) const;

    QDialog* m_dialog;
    // The dialog, then its widgets that lay out children of their own, each before those it holds.
    QList<QWidget*> m_holders;
    QVector<Part> m_parts;
};

} // namespace OrbelPlayerX
