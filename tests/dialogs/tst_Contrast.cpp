// Shows every dialog in every state a flow shows it in, through the real presenters, on the palettes of the
// desktops the player runs on, and measures from the drawn pixels the contrast of every text with what it is
// drawn on: level AA of WCAG 2.1 asks 4.5:1, or 3:1 for text of at least 18 pt or 14 pt bold. Disabled
// controls are left out, as the guidelines leave them out.

#include "ContrastColours.h"
#include "DesktopPalette.h"
#include "DialogAccess.h"
#include "FlowStates.h"
#include "PlayerSetup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QVector3D>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace KeshTest;
using OrbelPlayerX::ContrastColours;
using OrbelPlayerX::PlayerSetup;

namespace {

// The text a widget shows, as a reader sees it.
QString shownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        QTextDocument document;
        document.setHtml(label->text());
        return Qt::mightBeRichText(label->text()) ? document.toPlainText() : label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        return field->echoMode() == QLineEdit::NoEcho ? QString() : field->text();
    }
    return QString();
}

// Draws the widget's part of the dialog once as shown and once with its text left out.
QPair<QImage, QImage> withAndWithoutText(QDialog* dialog, QWidget* widget)
{
    const QRect area = QRect(widget->mapTo(dialog, QPoint()), widget->size()) & dialog->rect();
    const auto draw = [&] { return dialog->grab(area).toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage shown = draw();
    QImage without;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QString text = label->text();
        label->setText(QString());
        without = draw();
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const QString text = button->text();
        button->setText(QString());
        without = draw();
        button->setText(text);
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        const QLineEdit::EchoMode echo = field->echoMode();
        field->setEchoMode(QLineEdit::NoEcho);
        without = draw();
        field->setEchoMode(echo);
    }
    return {shown, without};
}

// One run of text pixels: the glyphs of a word, or of a link and its underline, which touch or lie at most a
// pixel apart; the letters of one run share a colour. Its contrast is that of its most contrasting pixel, one
// the strokes cover most, against the pixel drawn there without the text.
struct Run
{
    double contrast = 0;
    QPoint at;
    QColor text;
    QColor background;
    int pixels = 0;
};

QVector<Run> textRuns(const QImage& shown, const QImage& without)
{
    const int width = shown.width();
    const int height = shown.height();
    QVector<int> run(width * height, -1);
    const auto differs = [&](int x, int y) { return shown.pixel(x, y) != without.pixel(x, y); };
    QVector<Run> runs;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!differs(x, y) || run[y * width + x] >= 0) {
                continue;
            }
            Run found;
            QVector<QPoint> open{QPoint(x, y)};
            run[y * width + x] = runs.size();
            while (!open.isEmpty()) {
                const QPoint pixel = open.takeLast();
                const QColor text = shown.pixelColor(pixel);
                const QColor background = without.pixelColor(pixel);
                const double contrast = ContrastColours::contrast(text, background);
                if (contrast > found.contrast) {
                    found = {contrast, pixel, text, background, found.pixels};
                }
                ++found.pixels;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const QPoint next = pixel + QPoint(dx, dy);
                        if (next.x() >= 0 && next.y() >= 0 && next.x() < width && next.y() < height &&
                            run[next.y() * width + next.x()] < 0 && differs(next.x(), next.y())) {
                            run[next.y() * width + next.x()] = runs.size();
                            open << next;
                        }
                    }
                }
            }
            runs << found;
        }
    }
    return runs;
}

// The way from the background to the text's colour: every pixel of a text lies on it, however much of the
// pixel the strokes cover, so runs of one colour share it.
QVector3D towardsText(const Run& run)
{
    const QVector3D way(run.text.red() - run.background.red(), run.text.green() - run.background.green(),
                        run.text.blue() - run.background.blue());
    return way.normalized();
}

// The text's colours as drawn, each with its most contrasting run: a text in one colour has that colour
// where its strokes cover a pixel fully, but small text does so in few of its words. A handful of pixels of
// a colour of their own are the blending of a stroke's edge, not a text.
QVector<Run> textColours(const QVector<Run>& runs)
{
    const int leastPixels = 12;
    QVector<Run> colours;
    for (const Run& run : runs) {
        auto same = std::find_if(colours.begin(), colours.end(), [&](const Run& colour) {
            return QVector3D::dotProduct(towardsText(colour), towardsText(run)) > 0.97f;
        });
        if (same == colours.end()) {
            colours << run;
        } else if (run.contrast > same->contrast) {
            *same = Run{run.contrast, run.at, run.text, run.background, same->pixels + run.pixels};
        } else {
            same->pixels += run.pixels;
        }
    }
    colours.erase(std::remove_if(colours.begin(), colours.end(),
                                 [&](const Run& colour) { return colour.pixels < leastPixels; }),
                  colours.end());
    return colours;
}

double leastContrastFor(const QWidget* widget)
{
    const QFontInfo font(widget->font());
    const bool large = font.pointSizeF() >= 18 || (font.pointSizeF() >= 14 && font.bold());
    return large ? 3.0 : 4.5;
}

// The texts of the dialog, each with its least contrasting colour.
struct Measured
{
    QString widget;
    Run run;
    double needed;
};

QVector<Measured> measure(QDialog* dialog)
{
    QVector<Measured> measured;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(dialog) || !widget->isEnabled() || shownText(widget).trimmed().isEmpty()) {
            continue;
        }
        const auto images = withAndWithoutText(dialog, widget);
        const QVector<Run> colours = textColours(textRuns(images.first, images.second));
        Run least;
        least.contrast = colours.isEmpty() ? 1.0 : 21.0;
        for (const Run& colour : colours) {
            if (colour.contrast < least.contrast) {
                least = colour;
            }
        }
        measured << Measured{widget->objectName(), least, leastContrastFor(widget)};
    }
    return measured;
}

QString described(const Measured& text)
{
    return QStringLiteral("%1 %2:1 (%3 on %4 at %5, %6)")
        .arg(text.widget)
        .arg(text.run.contrast, 0, 'f', 2)
        .arg(text.run.text.name(), text.run.background.name())
        .arg(text.run.at.x())
        .arg(text.run.at.y());
}

// Every text that lacks contrast, and the lowest figure found, which the log shows.
QStringList lacking(const QVector<Measured>& measured, QString* lowest)
{
    QStringList found;
    const Measured* least = nullptr;
    for (const Measured& text : measured) {
        if (text.run.contrast < text.needed) {
            found << described(text);
        }
        if (!least || text.run.contrast < least->run.contrast) {
            least = &text;
        }
    }
    *lowest = least ? described(*least) : QStringLiteral("no text");
    return found;
}

} // namespace

class tst_Contrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyTextReadable_data();
    void everyTextReadable();
    void paletteChangeTakesEffectAtOnce_data();
    void paletteChangeTakesEffectAtOnce();

private:
    // Runs the state's flow on the palette `first` and measures its dialog, switched to the palette `then`
    // while shown.
    void measureState(const FlowState& state, const QString& first, const QString& then);
};

void tst_Contrast::initTestCase()
{
    registerServiceMetaTypes();
    useDialogFont(8);
}

void tst_Contrast::cleanup()
{
    rejectAllModals();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PlayerSetup::reset();
    ModalDriver::useDesktopPalette(QStringLiteral("light"));
}

void tst_Contrast::everyTextReadable_data()
{
    QTest::addColumn<FlowState>("state");
    QTest::addColumn<QString>("palette");
    for (const auto& named : flowStates()) {
        for (const QString& palette : ModalDriver::desktopPaletteNames()) {
            QTest::addRow("%s, %s", qPrintable(named.first), qPrintable(palette)) << named.second << palette;
        }
    }
}

void tst_Contrast::everyTextReadable()
{
    QFETCH(FlowState, state);
    QFETCH(QString, palette);
    measureState(state, palette, palette);
}

void tst_Contrast::paletteChangeTakesEffectAtOnce_data()
{
    QTest::addColumn<FlowState>("state");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    const QStringList palettes = ModalDriver::desktopPaletteNames();
    for (const auto& named : flowStates()) {
        for (int index = 0; index < palettes.size(); ++index) {
            // Each palette follows another, the last the first, so that every one is reached by a change.
            const QString& first = palettes.at((index + palettes.size() - 1) % palettes.size());
            const QString& then = palettes.at(index);
            QTest::addRow("%s, %s to %s", qPrintable(named.first), qPrintable(first), qPrintable(then))
                << named.second << first << then;
        }
    }
}

void tst_Contrast::paletteChangeTakesEffectAtOnce()
{
    QFETCH(FlowState, state);
    QFETCH(QString, first);
    QFETCH(QString, then);
    measureState(state, first, then);
}

void tst_Contrast::measureState(const FlowState& state, const QString& first, const QString& then)
{
    QVERIFY(ModalDriver::useDesktopPalette(first));
    Flows flows;
    ModalScript script;
    if (state.reach) {
        state.reach(flows, script);
    }
    QVector<Measured> measured;
    script.on(state.shown, [&](QDialog* dialog) {
        ModalDriver::useDesktopPalette(then);
        // Qt 6 hands the application's new palette to its widgets through the event loop.
        QCoreApplication::sendPostedEvents();
        measured = measure(dialog);
        rejectAllModals();
    });
    QVERIFY(DialogAccess::run(script, [&] { state.open(flows); }));
    QString lowest;
    const QStringList found = lacking(measured, &lowest);
    qInfo("lowest: %s", qPrintable(lowest));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_Contrast)
#include "tst_Contrast.moc"
