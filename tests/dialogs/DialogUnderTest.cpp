/*
 * Collects the descriptions of the dialogs in one list, built on the first call and kept for the
 * rest of the run, looks one up by form name, and supplies the shared properties of row buttons.
 */
#include "DialogUnderTest.h"

namespace KeshDialogTest {

const QList<DialogUnderTest>& dialogsUnderTest()
{
    static const QList<DialogUnderTest> all = {accountLogin(), deregisterComputer(), flipDeviceConfirm(),
                                               flipDeviceLimitReached(), deviceLimitReached()};
    return all;
}

const DialogUnderTest& dialogUnderTest(const QString& formName)
{
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        if (dialog.formName == formName) {
            return dialog;
        }
    }
    // qFatal does not return, so a misspelt form name ends the test run here.
    qFatal("no dialog with the form \"%s\"", qPrintable(formName));
}

QVariantMap rowButton(const QSize& minimum, const QVariantMap& more)
{
    QVariantMap properties{{"sizePolicy", QStringLiteral("Preferred/Fixed")},
                           {"minimumSize", minimum},
                           {"autoDefault", false},
                           {"default", false}};
    // insert overwrites an existing key, so {"default", true} in `more` replaces the false set
    // above.
    for (auto property = more.cbegin(); property != more.cend(); ++property) {
        properties.insert(property.key(), property.value());
    }
    return properties;
}

} // namespace KeshDialogTest
