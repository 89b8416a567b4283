#include "ContrastColours.h"

#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

#include <cmath>

namespace OrbelPlayerX {
namespace {

// Level AA of WCAG 2.1 asks 4.5:1 for text below 18 pt (14 pt bold), which all of the dialogs' texts are. The
// strokes of small text cover few pixels fully, and the toolkit blends the others with the background, so
// that what is drawn has less contrast than the colour it is drawn in: at 8 pt about a tenth less. The
// colours are chosen with room for that.
const double LeastContrast = 5.5;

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
    // Towards black on a light background, towards white on a dark one: one of them always has contrast
    // enough. Drawn colours have eight bits a channel, so each step is measured as it is drawn.
    const double towards = contrast(Qt::black, background) > contrast(Qt::white, background) ? 0.0 : 1.0;
    const QColor hsl = colour.toHsl();
    const double steps = 255.0;
    const double step = (towards - hsl.lightnessF()) / steps;
    QColor shade = QColor(colour.rgb());
    for (int taken = 1; contrast(shade, background) < LeastContrast && taken <= steps; ++taken) {
        shade = QColor(
            QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), hsl.lightnessF() + taken * step).rgb());
    }
    return shade;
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

// A label whose text is as it was left, on the colours it was made readable on, has nothing to change; most
// showings change only the message line, which comes in a readable red already.
void ContrastColours::recolour()
{
    const std::pair<QRgb, QRgb> colours(m_dialog->palette().color(QPalette::Window).rgba(),
                                        m_dialog->palette().color(QPalette::Link).rgba());
    if (colours != m_colours) {
        m_colours = colours;
        m_readableTexts.clear();
    }
    for (QLabel* label : m_dialog->findChildren<QLabel*>()) {
        const auto left = m_readableTexts.constFind(label);
        if (left != m_readableTexts.constEnd() && *left == label->text()) {
            continue;
        }
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        const QString text = rich ? readableText(label->text(), label) : label->text();
        if (text != label->text()) {
            label->setText(text);
        }
        m_readableTexts.insert(label, text);
    }
}

} // namespace OrbelPlayerX
