#pragma once

#include <QTranslator>

namespace KeshDialogTest {

// While it lives, translates every text into its source text marked with its translation context, so that a
// test sees which context a text was translated in.
class ContextTranslator : public QTranslator
{
public:
    ContextTranslator();
    ~ContextTranslator() override;

    // What a text becomes: "Cancel" in context "AccountLogin" is "Cancel @AccountLogin".
    static QString marked(const QString& sourceText, const QString& context);

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
};

} // namespace KeshDialogTest
