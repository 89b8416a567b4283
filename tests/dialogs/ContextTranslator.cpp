/*
 * Installs itself in the application while it lives and answers each lookup with the source text
 * and its context, both read as UTF-8, ignoring the disambiguation and the plural number.
 */
#include "ContextTranslator.h"

#include <QCoreApplication>

namespace KeshDialogTest {

ContextTranslator::ContextTranslator()
{
    QCoreApplication::installTranslator(this);
}

ContextTranslator::~ContextTranslator()
{
    QCoreApplication::removeTranslator(this);
}

QString ContextTranslator::marked(const QString& sourceText, const QString& context)
{
    return sourceText + QStringLiteral(" @") + context;
}

QString ContextTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    return marked(QString::fromUtf8(sourceText), QString::fromUtf8(context));
}

} // namespace KeshDialogTest
