/*
 * Puts a label through lists of changes and compares, after each one, the measures of the
 * LabelItem standing for it with those of a plain QWidgetItem made at that moment. The data
 * function builds the lists as closures, and the test function applies them in order to one label,
 * so a measure kept from an earlier step shows up as a difference at a later one. No event loop
 * turns between a change and its comparison, so the item has to be right at once. A last test
 * covers labels that replace() must leave alone.
 */
#include "LabelItem.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include <functional>

using OrbelPlayerX::LabelItem;

namespace {

using Change = std::function<void(QLabel*)>;
using Changes = QVector<Change>;

const QString busy = QStringLiteral("Logging in...");
const QString message =
    QStringLiteral("Email or Password does not match your account, and this line is long enough to wrap.");
// As long as `busy`, so that only the comparison of the texts tells them apart.
const QString sameLength = QStringLiteral("Logging out..");

// The text is captured by value, as the closure runs long after the row that built it.
Change text(const QString& shown)
{
    return [shown](QLabel* label) { label->setText(shown); };
}

// Works on a copy of the label's font and sets it back, so family and style stay as they were.
Change points(int size)
{
    return [size](QLabel* label) {
        QFont font = label->font();
        font.setPointSize(size);
        label->setFont(font);
    };
}

} // namespace

// Lets the test table carry the closures: addColumn and QFETCH need a declared metatype, and the
// declaration has to stand outside the namespace and before its first use.
Q_DECLARE_METATYPE(Changes)

// The item remembers what the label needs; after every change, what it gives its layout must be what the
// toolkit's own item would give, as if it remembered nothing.
class tst_LabelItem : public QObject
{
    Q_OBJECT

private slots:
    void measuresFollowEveryChange_data();
    void measuresFollowEveryChange();
    void replacesOnlyALabelOfTheLayout();
};

void tst_LabelItem::measuresFollowEveryChange_data()
{
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<Changes>("changes");

    // Each list runs twice, for a label on one line and for one that wraps, as the height of
    // wrapped text also depends on the width.
    for (const bool wrapped : {false, true}) {
        const char* kind = wrapped ? "wrapped" : "one line";
        // Going back to an earlier text, and through an empty one, catches measures kept for the
        // wrong text.
        QTest::addRow("%s: texts that come back", kind)
            << wrapped << Changes{text(busy), text(message), text(busy), text(QString()), text(message)};
        QTest::addRow("%s: texts of the same length", kind)
            << wrapped << Changes{text(busy), text(sameLength)};
        // The tags make the label's automatic format treat the second text as rich, though the
        // words shown are the same.
        QTest::addRow("%s: a rich text", kind)
            << wrapped
            << Changes{text(message), text(QStringLiteral("<font color='#c00000'>%1</font>").arg(message))};
        // The size returns to 14 at the end, so measures kept from 8 points would be caught.
        QTest::addRow("%s: the font grows and shrinks", kind)
            << wrapped << Changes{text(message), points(14), points(8), points(14)};
        QTest::addRow("%s: margins", kind)
            << wrapped
            << Changes{text(message), [](QLabel* label) { label->setContentsMargins(9, 4, 9, 4); }};
        // Two separate changes, so the least width is compared alone first and then together with
        // the greatest height.
        QTest::addRow("%s: least and most sizes", kind)
            << wrapped
            << Changes{text(message), [](QLabel* label) { label->setMinimumWidth(300); },
                       [](QLabel* label) { label->setMaximumHeight(20); }};
        QTest::addRow("%s: the label's margin", kind)
            << wrapped << Changes{text(message), [](QLabel* label) { label->setMargin(12); }};
        QTest::addRow("%s: indent", kind)
            << wrapped << Changes{text(message), [](QLabel* label) { label->setIndent(40); }};
        // The wrapping is set before the item is made; here it flips afterwards, while the text
        // stays.
        QTest::addRow("%s: word wrap switched", kind)
            << wrapped << Changes{text(message), [wrapped](QLabel* label) { label->setWordWrap(!wrapped); }};
        // The string stays the same, but as plain text its tags are shown too: 20 characters
        // instead of 13.
        QTest::addRow("%s: text format", kind)
            << wrapped
            << Changes{text(QStringLiteral("<b>%1</b>").arg(busy)),
                       [](QLabel* label) { label->setTextFormat(Qt::PlainText); },
                       [](QLabel* label) { label->setTextFormat(Qt::RichText); }};
        QTest::addRow("%s: alignment", kind)
            << wrapped << Changes{text(message), [](QLabel* label) { label->setAlignment(Qt::AlignRight); }};
        // A plain box of line width 5 takes 5 pixels on each side, with no change to text or font.
        QTest::addRow("%s: frame", kind)
            << wrapped << Changes{text(message), [](QLabel* label) {
                                      label->setFrameStyle(QFrame::Box | QFrame::Plain);
                                      label->setLineWidth(5);
                                  }};
        // A fixed policy ties the greatest size to the size hint, so maximumSize() is the measure
        // at stake here.
        QTest::addRow("%s: size policy", kind)
            << wrapped << Changes{text(busy), [](QLabel* label) {
                                      label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                                  }};
    }
}

void tst_LabelItem::measuresFollowEveryChange()
{
    QFETCH(bool, wrapped);
    QFETCH(Changes, changes);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(busy, &window);
    label->setWordWrap(wrapped);
    layout->addWidget(label);
    const LabelItem* item = LabelItem::replace(layout, label);
    window.show();

    for (int step = 0; step < changes.size(); ++step) {
        changes.at(step)(label);
        // Made anew at each step so that it holds nothing from before. A QWidgetItem does not own
        // its widget, so its end leaves the label alone.
        const QWidgetItem toolkit(label);
        const QByteArray where = QByteArray("after change ") + QByteArray::number(step + 1);
        QVERIFY2(item->sizeHint() == toolkit.sizeHint(), where);
        QVERIFY2(item->minimumSize() == toolkit.minimumSize(), where);
        QVERIFY2(item->maximumSize() == toolkit.maximumSize(), where);
        // A height worked out for one width must not be returned for another.
        for (int width : {60, 160, 400}) {
            QVERIFY2(item->heightForWidth(width) == toolkit.heightForWidth(width), where);
            QVERIFY2(item->minimumHeightForWidth(width) == toolkit.minimumHeightForWidth(width), where);
        }
    }
}

// A label held by a layout inside the one given, or by none, is not the given layout's to replace.
void tst_LabelItem::replacesOnlyALabelOfTheLayout()
{
    QWidget window;
    auto* outer = new QVBoxLayout(&window);
    auto* inner = new QVBoxLayout;
    outer->addLayout(inner);
    auto* nested = new QLabel(busy, &window);
    inner->addWidget(nested);
    // A child of the window, yet in no layout: sharing the parent widget is not enough for
    // replace().
    auto* loose = new QLabel(busy, &window);

    for (QLabel* label : {nested, loose}) {
        QCOMPARE(LabelItem::replace(outer, label), nullptr);
    }
    // The one item is the inner layout, so the refused calls added nothing and took nothing away.
    QCOMPARE(outer->count(), 1);
    QCOMPARE(inner->itemAt(0)->widget(), nested);
    QVERIFY(!dynamic_cast<LabelItem*>(inner->itemAt(0)));
}

QTEST_MAIN(tst_LabelItem)
#include "tst_LabelItem.moc"
