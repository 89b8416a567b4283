/*
 * Turns rich text into plain strings that a test can compare. Both functions let a QTextDocument
 * parse the HTML, so they report the formatting that results rather than the markup that was
 * written. The summary goes from paragraphs to their fragments to each fragment's character
 * format.
 */
#include "RichText.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace KeshDialogTest {
namespace {

QString family(const QTextCharFormat& format)
{
    return format.fontFamilies().toStringList().join(QLatin1Char(','));
}

QStringList attributes(const QTextCharFormat& format)
{
    // The order of the checks is the order in the summary, so expected texts depend on it: a link
    // comes before its underline, and that before its colour.
    QStringList attributes;
    if (!family(format).isEmpty()) {
        attributes << QStringLiteral("'%1'").arg(family(format));
    }
    // hasProperty tells a size set by the text from one left to the default, which is not listed.
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        attributes << QStringLiteral("%1pt").arg(format.fontPointSize());
    }
    if (format.isAnchor()) {
        attributes << QStringLiteral("link %1").arg(format.anchorHref());
    }
    if (format.fontUnderline()) {
        attributes << QStringLiteral("underline");
    }
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        attributes << format.foreground().color().name();
    }
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold) {
        attributes << QStringLiteral("bold");
    }
    return attributes;
}

QString blockSummary(const QTextBlock& block)
{
    QString summary;
    const QTextBlockFormat format = block.blockFormat();
    // One margin other than zero brings out all four: 12 above and below gives "margins(12,12,0,0)
    // ".
    if (format.topMargin() != 0 || format.bottomMargin() != 0 || format.leftMargin() != 0 ||
        format.rightMargin() != 0) {
        summary = QStringLiteral("margins(%1,%2,%3,%4) ")
                      .arg(format.topMargin())
                      .arg(format.bottomMargin())
                      .arg(format.leftMargin())
                      .arg(format.rightMargin());
    }
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QStringList set = attributes(fragment.fragment().charFormat());
        const QString text = fragment.fragment().text();
        // Both values go into a single arg call, so a "%1" inside the attributes or the text is
        // not replaced in turn. "Hi <b>you</b>" becomes "Hi {bold: you}".
        summary +=
            set.isEmpty() ? text : QStringLiteral("{%1: %2}").arg(set.join(QStringLiteral(", ")), text);
    }
    return summary;
}

} // namespace

QString richTextSummary(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        blocks << blockSummary(block);
    }
    return blocks.join(QStringLiteral(" | "));
}

QString richTextWords(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace KeshDialogTest
