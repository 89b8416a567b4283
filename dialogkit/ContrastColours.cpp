#include "ContrastColours.h"

#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace OrbelPlayerX {
namespace {

// Level AA of WCAG 2.1 asks 4.5:1 for text below 18 pt (14 pt bold), which all of the dialogs' texts are. The
// strokes of small text cover few pixels fully, and the toolkit blends the others with the background, so
// that what is drawn has less contrast than the colour it is drawn in: at 8 pt about a tenth less. The
// colours are chosen with room for that.
const double LeastContrast = 5.5;
// On a mid-grey window neither black nor white has that room; the colour itself must still reach level AA.
const double LevelAA = 4.5;

// Drawn colours have eight bits a channel: the shades from a colour to black or white are searched in as
// many steps.
const int Steps = 255;

// The shades nearest black and white, drawn with eight bits a channel, round to neighbouring hues; within
// this many degrees the hue is taken as kept.
const double HueKept = 2.0;

// Palettes and the colours written in the texts are few; a program that keeps changing its palette starts
// afresh now and then.
const int MostColoursKept = 64;

double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The dialog's palette, which its widgets take over: when it changes, the dialog learns it before them.
QColor background(const QWidget* widget)
{
    return widget->window()->palette().color(QPalette::Window);
}

QColor linkColour(const QWidget* widget)
{
    return ContrastColours::readable(widget->window()->palette().color(QPalette::Link), background(widget));
}

// Whether `position` lies between a link's start tag and its end tag.
bool insideLink(const QString& text, int position)
{
    static const QRegularExpression start(QStringLiteral("<a\\b"), QRegularExpression::CaseInsensitiveOption);
    const int opened = text.lastIndexOf(start, position);
    return opened >= 0 && text.lastIndexOf(QStringLiteral("</a"), position, Qt::CaseInsensitive) < opened;
}

QColor better(const QColor& one, const QColor& other, const QColor& background)
{
    return ContrastColours::contrast(one, background) >= ContrastColours::contrast(other, background) ? one
                                                                                                      : other;
}

// The shade of `hsl`'s hue and saturation `taken` steps from it towards the lightness `towards`, as drawn.
QColor shade(const QColor& hsl, double towards, int taken)
{
    const double lightness = hsl.lightnessF() + taken * (towards - hsl.lightnessF()) / Steps;
    return QColor(QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).rgb());
}

// Greys have no hue to lose; black and white keep no other colour's.
bool keepsHue(const QColor& shade, const QColor& hsl)
{
    if (hsl.hslHue() < 0) {
        return true;
    }
    const double apart = std::abs(shade.hslHueF() - hsl.hslHueF()) * 360;
    return shade.hslHue() >= 0 && std::min(apart, 360 - apart) <= HueKept;
}

// The shade nearest `colour` on the way to `end`, black or white, that has contrast enough; `end` has.
QColor nearestReaching(const QColor& colour, const QColor& end, const QColor& background)
{
    const QColor hsl = colour.toHsl();
    QColor found = colour;
    for (int taken = 1; ContrastColours::contrast(found, background) < LeastContrast && taken <= Steps;
         ++taken) {
        found = shade(hsl, end.lightnessF(), taken);
    }
    return found;
}

// The shade furthest from `colour` towards the lightness `towards` that keeps its hue, and so has the most
// contrast on that side.
QColor furthestOfHue(const QColor& colour, double towards)
{
    const QColor hsl = colour.toHsl();
    for (int taken = Steps; taken > 0; --taken) {
        const QColor found = shade(hsl, towards, taken);
        if (keepsHue(found, hsl)) {
            return found;
        }
    }
    return colour;
}

// The text with every colour it names, as a style property or a font attribute, made readable.
QString readableText(const QString& text, const QWidget* label)
{
    static const QRegularExpression colour(
        QStringLiteral("(?<![-\\w])(color\\s*[:=]\\s*['\"]?)(#[0-9a-f]{3,8}|[a-z]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString readable;
    int copied = 0;
    for (auto found = colour.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        const QColor written(match.captured(2));
        if (!written.isValid()) {
            continue;
        }
        const QString name = insideLink(text, match.capturedStart())
                                 ? linkColour(label).name()
                                 : ContrastColours::readable(written, background(label)).name();
        readable += text.mid(copied, match.capturedStart(2) - copied) + name;
        copied = match.capturedEnd(2);
    }
    return readable + text.mid(copied);
}

} // namespace

ContrastColours::ContrastColours(QDialog* dialog)
    : QObject(dialog)
    , m_dialog(dialog)
{
    dialog->installEventFilter(this);
}

double ContrastColours::contrast(const QColor& first, const QColor& second)
{
    const double one = luminance(first);
    const double other = luminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

QColor ContrastColours::readable(const QColor& colour, const QColor& background)
{
    // A dialog asks for the same few colours on the same background at every showing and every message, and
    // the search below measures up to 255 shades.
    static QHash<std::pair<QRgb, QRgb>, QRgb> found;
    const std::pair<QRgb, QRgb> key(colour.rgba(), background.rgba());
    const auto known = found.constFind(key);
    if (known != found.constEnd()) {
        return QColor::fromRgba(*known);
    }
    if (found.size() >= MostColoursKept) {
        found.clear();
    }
    const QColor shade = nearestReadable(colour, background);
    found.insert(key, shade.rgba());
    return shade;
}

QColor ContrastColours::nearestReadable(const QColor& colour, const QColor& background)
{
    // Black and white never both have contrast enough on one background: where either has, the shades that
    // have lie on the way to it.
    const QColor drawn(colour.rgb());
    const QColor end = better(Qt::black, Qt::white, background);
    if (contrast(end, background) >= LeastContrast) {
        return nearestReaching(drawn, end, background);
    }
    const QColor strongest = better(furthestOfHue(drawn, 0.0), furthestOfHue(drawn, 1.0), background);
    return contrast(strongest, background) >= LevelAA ? strongest : end;
}

QString ContrastColours::red(const QWidget* widget)
{
    return readable(QColor(Qt::red), background(widget)).name();
}

bool ContrastColours::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && (event->type() == QEvent::Show || event->type() == QEvent::PaletteChange)) {
        recolour();
    }
    return false;
}

// Each recolouring starts from the text as written, so that a palette and back shows the first colours
// again. A label's text that differs from the one it was left with was written anew; one that does not, on
// the window and link colours it was made readable on, has nothing to change: most showings change only the
// message line, which comes in a readable red already.
void ContrastColours::recolour()
{
    const std::pair<QRgb, QRgb> colours(m_dialog->palette().color(QPalette::Window).rgba(),
                                        m_dialog->palette().color(QPalette::Link).rgba());
    const bool newColours = colours != m_colours;
    m_colours = colours;
    for (QLabel* label : m_dialog->findChildren<QLabel*>()) {
        QString& shown = m_shownTexts[label];
        const bool rewritten = label->text() != shown;
        if (!rewritten && !newColours) {
            continue;
        }
        QString& written = m_writtenTexts[label];
        if (rewritten) {
            written = label->text();
        }
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(written));
        shown = rich ? readableText(written, label) : written;
        if (shown != label->text()) {
            label->setText(shown);
        }
    }
}

} // namespace OrbelPlayerX
