#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVector>

#include <utility>

class QDialog;
class QLayoutItem;
class QWidget;

namespace OrbelPlayerX {

// Keeps a dialog of fixed size large enough for its texts. Whenever the dialog is shown or its content
// changes while it is shown, every visible label, button and field must get the room its text needs (a
// wrapped text its longest word and its height at the width it gets, anything else its size hint) and every
// visible widget must lie inside the dialog. Where that fails, the dialog grows, still fixed, to the least
// size at which it holds. The forms are laid out for one font; a larger one, a scale factor or a longer
// language may need more. The dialog never shrinks here: the size its showing fixes is where it starts from.
// The size found is kept with what it was found for, and a dialog that starts from the same size with the
// same content, as at most of its showings, takes it without the search.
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

    // What the least size that holds depends on besides the layouts, which the form fixes: the size the
    // dialog starts from and which of its widgets are shown, with the text, font and size hints of each.
    struct Shown
    {
        QWidget* widget;
        QString text;
        QFont font;
        QSize sizeHint;
        QSize minimumSizeHint;

        bool operator==(const Shown& other) const;
    };
    struct Content
    {
        QSize start;
        QVector<Shown> shown;

        bool operator==(const Content& other) const;
    };

    void grow();
    QSize leastHolding(const QVector<Part>& shown) const;
    Content contentOf(const QVector<Part>& shown) const;
    void remember(const Content& content, const QSize& size);
    QVector<Part> shownParts() const;
    void activateLayouts() const;
    void layOut(const QSize& size) const;

    QDialog* m_dialog;
    // The dialog, then its widgets that lay out children of their own, each before those it holds.
    QList<QWidget*> m_holders;
    QVector<Part> m_parts;
    // The sizes found lately, the latest first.
    QVector<std::pair<Content, QSize>> m_found;
};

} // namespace OrbelPlayerX
