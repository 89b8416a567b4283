#pragma once

#include <QString>

namespace KeshDialogTest {

// What a rich text shows, fragment by fragment: plain runs as they are, formatted runs as
// "{attributes: text}" with the link target, underline, colour, bold, font family and point size they set.
// Paragraphs are joined with " | "; one with margins other than zero starts with "margins(t,b,l,r) ".
QString richTextSummary(const QString& html);

// The words a rich text shows, without their formatting.
QString richTextWords(const QString& html);

} // namespace KeshDialogTest
