/*
 * Checks how colours are made readable against a background, first as plain calculations and then
 * on labels in a shown dialog. The calculation tests take their colours and limits from tables of
 * rows. The dialog tests write rich texts on labels, switch the dialog's palette and read the
 * labels' texts back, since the colour shown is part of the text itself. They start and end on the
 * light palette, so that a text changed for another palette can be compared with what it was, or
 * with a fresh dialog's.
 */
#include "ContrastColours.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using OrbelPlayerX::ContrastColours;

namespace {

// Window and link colours of the usual light palette, a dark desktop theme's and a mid-grey one's, on which
// neither black nor white has 5.5:1.
QPalette palette(const QString& name)
{
    // A name that is not in this table gives invalid colours without any failure, so the names in
    // the test rows must match these exactly.
    const QHash<QString, QPair<QColor, QColor>> colours{
        {QStringLiteral("light"), {QColor("#efefef"), QColor("#0000ff")}},
        {QStringLiteral("dark"), {QColor("#222020"), QColor("#0986d3")}},
        {QStringLiteral("mid-grey"), {QColor("#777777"), QColor("#0986d3")}},
    };
    QPalette palette;
    // Without a colour group named, the colour is set for the active, inactive and disabled groups
    // alike, so it does not matter whether the dialog's window is active.
    palette.setColor(QPalette::Window, colours.value(name).first);
    palette.setColor(QPalette::Link, colours.value(name).second);
    return palette;
}

// Different ways to write a colour: a style, a font attribute in single quotes and one without
// quotes, a coloured span inside a link, and a text with no colour. The first entry also serves as
// the text the first label already holds.
const QStringList writtenTexts{
    QStringLiteral("<span style=\"color:#800000\">Your computer is registered</span>"),
    QStringLiteral("<font color='#ff0000'>Email or Password does not match your account.</font>"),
    QStringLiteral(
        "Learn more on <a href=\"https://example.com/help\"><span style=\"color:#0000ff\">the help "
        "pages</span></a>, or <font color=#ff0000>ask</font>."),
    QStringLiteral("A plain line"),
};

std::unique_ptr<QDialog> dialogShowing(const QStringList& texts, const QString& paletteName)
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setPalette(palette(paletteName));
    auto* layout = new QVBoxLayout(dialog.get());
    for (const QString& text : texts) {
        // The layout belongs to the dialog, so adding a label makes it the dialog's child: it is
        // deleted with the dialog and found by findChildren().
        layout->addWidget(new QLabel(text));
    }
    // Created once the labels exist and before the dialog is shown, so what is read after show()
    // is the result of a first showing.
    new ContrastColours(dialog.get());
    dialog->show();
    return dialog;
}

QStringList shownTexts(const QDialog* dialog)
{
    QStringList texts;
    // The labels come in the order they were added, so two lists taken from the same dialog can be
    // compared entry by entry.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts;
}

// What a label written with `text` shows on the palette from its dialog's first showing.
QString shownAtFirst(const QString& text, const QString& paletteName)
{
    // The temporary dialog and list live until the end of this statement, so the text is copied
    // out before they are destroyed.
    return shownTexts(dialogShowing({text}, paletteName).get()).constFirst();
}

// Drawn with eight bits a channel, the shades nearest black and white keep a hue only to a degree or two.
bool sameHue(const QColor& one, const QColor& other)
{
    // Qt gives a colour without a hue the value -1. Such a grey matches nothing here, not even
    // another grey, so rows that end in black or white must not ask for the hue to be kept.
    if (one.hslHue() < 0 || other.hslHue() < 0) {
        return false;
    }
    const double apart = std::abs(one.hslHueF() - other.hslHueF()) * 360;
    // Hues lie on a circle: 359 and 1 degrees are 358 apart one way and 2 the other, and the
    // smaller distance counts.
    return std::min(apart, 360 - apart) <= 2;
}

} // namespace

class tst_ContrastColours : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a test once for each row that the slot of the same name ending in _data has
    // added; the names must stay paired.
    void contrast_data();
    void contrast();
    void readable_data();
    void readable();
    void paletteAndBackShowsTheFirstColours_data();
    void paletteAndBackShowsTheFirstColours();
    void textWrittenOnAnotherPaletteIsShownFromItself_data();
    void textWrittenOnAnotherPaletteIsShownFromItself();
};

void tst_ContrastColours::contrast_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("expected");

    // The ratio is (lighter luminance + 0.05) / (darker luminance + 0.05), here 1.05 / 0.05 = 21,
    // the highest there is.
    QTest::newRow("black on white") << QColor("#000000") << QColor("#ffffff") << 21.0;
    QTest::newRow("equal greys") << QColor("#777777") << QColor("#777777") << 1.0;
    QTest::newRow("equal whites") << QColor("#ffffff") << QColor("#ffffff") << 1.0;
    QTest::newRow("#777777 on white, short of AA") << QColor("#777777") << QColor("#ffffff") << 4.48;
    QTest::newRow("#767676 on white, AA") << QColor("#767676") << QColor("#ffffff") << 4.54;
    QTest::newRow("blue on white") << QColor("#0000ff") << QColor("#ffffff") << 8.59;
    // Red has a luminance of 0.2126, so this is 1.05 / 0.2626 = 3.998, within the tolerance of
    // 0.01.
    QTest::newRow("red on white") << QColor("#ff0000") << QColor("#ffffff") << 4.0;
    QTest::newRow("dark palette's link") << QColor("#0986d3") << QColor("#222020") << 4.14;
}

void tst_ContrastColours::contrast()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, expected);
    QVERIFY2(std::abs(ContrastColours::contrast(first, second) - expected) < 0.01,
             qPrintable(QString::number(ContrastColours::contrast(first, second))));
    // The order of the two colours must not matter, as the lighter one goes on top of the fraction
    // either way.
    QCOMPARE(ContrastColours::contrast(second, first), ContrastColours::contrast(first, second));
}

void tst_ContrastColours::readable_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    // The colour shown, where only one will do.
    QTest::addColumn<QColor>("expected");
    // The contrast it reaches, from `least` to below `most`: just past 5.5:1 for the nearest shade that has
    // it.
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");
    QTest::addColumn<bool>("hueKept");

    // An invalid colour marks the rows where more than one shade would do; readable() then skips
    // the exact comparison and checks only the contrast and the hue.
    const QColor any;
    QTest::newRow("dark red on light grey, kept")
        << QColor("#800000") << QColor("#efefef") << QColor("#800000") << 5.5 << 21.0 << true;
    QTest::newRow("yellow on black, kept")
        << QColor("#ffff00") << QColor("#000000") << QColor("#ffff00") << 5.5 << 21.0 << true;
    // Red has only 3.48:1 here, so it must change. The narrow range also fails a shade that goes
    // darker than it needs to.
    QTest::newRow("red on light grey, darker")
        << QColor("#ff0000") << QColor("#efefef") << any << 5.5 << 5.7 << true;
    QTest::newRow("red on white, darker")
        << QColor("#ff0000") << QColor("#ffffff") << any << 5.5 << 5.7 << true;
    QTest::newRow("red on black, lighter")
        << QColor("#ff0000") << QColor("#000000") << any << 5.5 << 5.7 << true;
    QTest::newRow("dark red on dark, lighter")
        << QColor("#800000") << QColor("#222020") << any << 5.5 << 5.7 << true;
    QTest::newRow("blue on dark, lighter")
        << QColor("#0000ff") << QColor("#222020") << any << 5.5 << 5.7 << true;
    // The contrast() rows put this pair at 4.14:1, short of 5.5:1.
    QTest::newRow("dark palette's link, lighter")
        << QColor("#0986d3") << QColor("#222020") << any << 5.5 << 5.7 << true;

    // On #686868 only the lightest shades have 5.5:1, on #858585 only the darkest; between, none has.
    QTest::newRow("red on #686868, lightest shades")
        << QColor("#ff0000") << QColor("#686868") << any << 5.5 << 5.7 << true;
    QTest::newRow("red on #858585, darkest shades")
        << QColor("#ff0000") << QColor("#858585") << any << 5.5 << 5.7 << true;
    // White itself has 5.49:1 on #696969, so 5.5:1 is out of reach and the row asks for nearly the
    // best there is.
    QTest::newRow("red on #696969, its lightest")
        << QColor("#ff0000") << QColor("#696969") << any << 5.4 << 5.5 << true;
    // On #777777 black has 4.69:1 and white 4.48:1, so only the dark side can reach the 4.6 asked
    // for in this and the next rows.
    QTest::newRow("dark red on #777777, its darkest")
        << QColor("#800000") << QColor("#777777") << any << 4.6 << 5.5 << true;
    QTest::newRow("blue on #777777, its darkest")
        << QColor("#0000ff") << QColor("#777777") << any << 4.6 << 5.5 << true;
    QTest::newRow("green on #777777, its darkest")
        << QColor("#00c000") << QColor("#777777") << any << 4.6 << 5.5 << true;
    QTest::newRow("dark palette's link on #777777, its darkest")
        << QColor("#0986d3") << QColor("#777777") << any << 4.6 << 5.5 << true;
    // Black has 5.46:1 on #828282, just below the 5.5:1 that #858585 still allows.
    QTest::newRow("red on #828282, its darkest")
        << QColor("#ff0000") << QColor("#828282") << any << 5.4 << 5.5 << true;
    // A grey has no hue to keep, so the answer is black itself, at 4.69:1.
    QTest::newRow("grey on #777777, black")
        << QColor("#808080") << QColor("#777777") << QColor("#000000") << 4.6 << 5.5 << false;
    // A greyish colour's darkest and lightest shades that keep its hue lie far from black and white.
    QTest::newRow("greyish red on #777777, its darkest past 4.5 before black")
        << QColor("#8a8484") << QColor("#777777") << any << 4.5 << 4.6 << true;
    // White has 4.61:1 on #757575 and black 4.56:1. One step lighter, on #767676, black leads with
    // 4.62:1 to 4.54:1, so these two neighbouring backgrounds have opposite answers.
    QTest::newRow("greyish red on #757575, none of its shades 4.5, white")
        << QColor("#8a8484") << QColor("#757575") << QColor("#ffffff") << 4.5 << 5.5 << false;
    QTest::newRow("greyish red on #767676, none of its shades 4.5, black")
        << QColor("#8a8484") << QColor("#767676") << QColor("#000000") << 4.5 << 5.5 << false;
}

void tst_ContrastColours::readable()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(QColor, expected);
    QFETCH(double, least);
    QFETCH(double, most);
    QFETCH(bool, hueKept);

    const QColor shown = ContrastColours::readable(colour, background);
    if (expected.isValid()) {
        // Compared by name, because QColor's own comparison also tells apart the colour models,
        // such as HSL and RGB, in which the same shade is held.
        QCOMPARE(shown.name(), expected.name());
    }
    const double reached = ContrastColours::contrast(shown, background);
    QVERIFY2(reached >= least && reached < most,
             qPrintable(QStringLiteral("%1 at %2:1").arg(shown.name()).arg(reached)));
    if (hueKept) {
        QVERIFY2(sameHue(shown, colour), qPrintable(shown.name()));
    }
}

void tst_ContrastColours::paletteAndBackShowsTheFirstColours_data()
{
    // The palettes passed through between the light one the dialog opens on and the light one it
    // ends on.
    QTest::addColumn<QStringList>("palettes");

    QTest::newRow("dark") << QStringList{"dark"};
    QTest::newRow("mid-grey") << QStringList{"mid-grey"};
    QTest::newRow("dark, mid-grey") << QStringList{"dark", "mid-grey"};
    QTest::newRow("dark twice") << QStringList{"dark", "light", "dark"};
}

void tst_ContrastColours::paletteAndBackShowsTheFirstColours()
{
    QFETCH(QStringList, palettes);
    const auto dialog = dialogShowing(writtenTexts, QStringLiteral("light"));
    // Taken after the showing instead of from writtenTexts, as a colour may already be changed for
    // the light palette: #ff0000 is too weak on it.
    const QStringList first = shownTexts(dialog.get());
    for (const QString& name : palettes) {
        dialog->setPalette(palette(name));
        if (name != QLatin1String("light")) {
            // If no text changed on the other palette, the comparison at the end would pass
            // without proving anything.
            QVERIFY(shownTexts(dialog.get()) != first);
        }
    }
    dialog->setPalette(palette(QStringLiteral("light")));
    // This fails if a palette change starts from the colour last shown and not from the one
    // written, as the shades would then drift.
    QCOMPARE(shownTexts(dialog.get()), first);
}

void tst_ContrastColours::textWrittenOnAnotherPaletteIsShownFromItself_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("palettes");

    const QString red = QStringLiteral("<font color='#ff0000'>Deregistration failed.</font>");
    // The second text is the one the label held at first. Written again on the dark palette, it
    // must count as newly written although it is not new to the label.
    for (const QString& text : {red, writtenTexts.constFirst()}) {
        const char* kind = text == red ? "a new text" : "the first text again";
        QTest::addRow("%s, dark", kind) << text << QStringList{"dark"};
        QTest::addRow("%s, dark, mid-grey", kind) << text << QStringList{"dark", "mid-grey"};
    }
}

void tst_ContrastColours::textWrittenOnAnotherPaletteIsShownFromItself()
{
    QFETCH(QString, text);
    QFETCH(QStringList, palettes);
    const auto dialog = dialogShowing(writtenTexts, QStringLiteral("light"));
    // The first label found is the first one added, which shows the first of writtenTexts.
    auto* label = dialog->findChild<QLabel*>();
    dialog->setPalette(palette(palettes.constFirst()));
    label->setText(text);
    // The first palette was in place before the text was written. A row with a single palette
    // leaves nothing for this loop.
    for (const QString& name : palettes.mid(1)) {
        dialog->setPalette(palette(name));
    }
    dialog->setPalette(palette(QStringLiteral("light")));
    // The expected text comes from a separate dialog that has only known the light palette, so no
    // trace of the other palettes may remain.
    QCOMPARE(label->text(), shownAtFirst(text, QStringLiteral("light")));
}

// With Qt Widgets in use this creates a QApplication, which must exist before any dialog or label
// does.
QTEST_MAIN(tst_ContrastColours)
#include "tst_ContrastColours.moc"
