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
    qFatal("no dialog with the form \"%s\"", qPrintable(formName));
}

} // namespace KeshDialogTest
