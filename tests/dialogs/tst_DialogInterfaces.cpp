/*
 * Pins the order of the virtual functions in five dialog interfaces. Each table row lists an
 * interface's operations by name and by the slot that virtualSlot() finds for them, in the order
 * they must have. The test passes that list to misplacedOperation() together with the slot of
 * QDialog::reject, after which the operations have to follow. Only member function pointers are
 * used and no dialog is created.
 */
#include "IAccountLoginDialog.h"
#include "IDeregisterComputerDialog.h"
#include "IDeviceLimitReachedDialog.h"
#include "IFlipDeviceConfirmDialog.h"
#include "IFlipDeviceLimitReachedDialog.h"
#include "VirtualSlot.h"

#include <QtTest>

using namespace OrbelPlayerX;
using KeshTest::misplacedOperation;
using KeshTest::virtualSlot;
using KeshTest::VirtualSlots;

// Each dialog interface declares its operations in a fixed order right after QDialog's own virtual functions,
// and what the plug-in adds after them: whoever calls through an interface finds each operation where the
// order puts it.
class DialogInterfacesTest : public QObject
{
    Q_OBJECT

private slots:
    // A failure here means that a caller built against the old order would reach a different
    // function through the same slot, so changing the table to match a reordered interface only
    // hides the break.
    void operationsInTheirOrder_data();
    void operationsInTheirOrder();
};

// Lets QVariant, and with it addColumn() and QFETCH, handle this type. It has to stand outside any
// namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(VirtualSlots)

void DialogInterfacesTest::operationsInTheirOrder_data()
{
    // A single column holds the complete list, so an interface is checked as a whole, in sequence.
    // The order of the entries is itself the expected value and must not be sorted or regrouped.
    QTest::addColumn<VirtualSlots>("operations");
    using Login = IAccountLoginDialog;
    // The name in each pair identifies the operation in the failure message; the slot is what gets
    // compared.
    QTest::newRow("IAccountLoginDialog")
        << VirtualSlots{{"showModal", virtualSlot(&Login::showModal)},
                        {"acceptDialog", virtualSlot(&Login::acceptDialog)},
                        {"rejectDialog", virtualSlot(&Login::rejectDialog)},
                        {"setErrorText", virtualSlot(&Login::setErrorText)},
                        {"submitButton", virtualSlot(&Login::submitButton)},
                        {"cancelButton", virtualSlot(&Login::cancelButton)},
                        {"learnMoreLabel", virtualSlot(&Login::learnMoreLabel)},
                        {"createAccountButton", virtualSlot(&Login::createAccountButton)},
                        {"forgotPasswordButton", virtualSlot(&Login::forgotPasswordButton)},
                        {"passwordInput", virtualSlot(&Login::passwordInput)},
                        {"emailInput", virtualSlot(&Login::emailInput)},
                        {"setBusy", virtualSlot(&Login::setBusy)}};
    using Deregister = IDeregisterComputerDialog;
    // All five lists start with showModal, acceptDialog and rejectDialog, but after that the same
    // name can sit at different places: setErrorText is the fourth operation of the login dialog
    // and the thirteenth here. The interfaces therefore cannot share one list beyond those three.
    QTest::newRow("IDeregisterComputerDialog") << VirtualSlots{
        {"showModal", virtualSlot(&Deregister::showModal)},
        {"acceptDialog", virtualSlot(&Deregister::acceptDialog)},
        {"rejectDialog", virtualSlot(&Deregister::rejectDialog)},
        {"forgotPasswordButton", virtualSlot(&Deregister::forgotPasswordButton)},
        {"cancelButton", virtualSlot(&Deregister::cancelButton)},
        {"deregisterButton", virtualSlot(&Deregister::deregisterButton)},
        {"notMyAccountLinkLabel", virtualSlot(&Deregister::notMyAccountLinkLabel)},
        {"passwordInput", virtualSlot(&Deregister::passwordInput)},
        {"userInput", virtualSlot(&Deregister::userInput)},
        {"registrationLimitsLinkLabel", virtualSlot(&Deregister::registrationLimitsLinkLabel)},
        {"warningLabel", virtualSlot(&Deregister::warningLabel)},
        {"customerSupportLinkLabel", virtualSlot(&Deregister::customerSupportLinkLabel)},
        {"setErrorText", virtualSlot(&Deregister::setErrorText)},
        {"setWarningText", virtualSlot(&Deregister::setWarningText)},
        {"setBusy", virtualSlot(&Deregister::setBusy)}};
    using Confirm = IFlipDeviceConfirmDialog;
    // Has cancelButton after the button that confirms, where the deregister interface has it
    // before; each list follows its own interface.
    QTest::newRow("IFlipDeviceConfirmDialog")
        << VirtualSlots{{"showModal", virtualSlot(&Confirm::showModal)},
                        {"acceptDialog", virtualSlot(&Confirm::acceptDialog)},
                        {"rejectDialog", virtualSlot(&Confirm::rejectDialog)},
                        {"registerButton", virtualSlot(&Confirm::registerButton)},
                        {"cancelButton", virtualSlot(&Confirm::cancelButton)},
                        {"dateLabel", virtualSlot(&Confirm::dateLabel)},
                        {"learnMoreLabel", virtualSlot(&Confirm::learnMoreLabel)}};
    using FlipLimit = IFlipDeviceLimitReachedDialog;
    QTest::newRow("IFlipDeviceLimitReachedDialog")
        << VirtualSlots{{"showModal", virtualSlot(&FlipLimit::showModal)},
                        {"acceptDialog", virtualSlot(&FlipLimit::acceptDialog)},
                        {"rejectDialog", virtualSlot(&FlipLimit::rejectDialog)},
                        {"okButton", virtualSlot(&FlipLimit::okButton)},
                        {"dateLabel", virtualSlot(&FlipLimit::dateLabel)},
                        {"supportLinkLabel", virtualSlot(&FlipLimit::supportLinkLabel)}};
    using DeviceLimit = IDeviceLimitReachedDialog;
    QTest::newRow("IDeviceLimitReachedDialog")
        << VirtualSlots{{"showModal", virtualSlot(&DeviceLimit::showModal)},
                        {"acceptDialog", virtualSlot(&DeviceLimit::acceptDialog)},
                        {"rejectDialog", virtualSlot(&DeviceLimit::rejectDialog)},
                        {"openDeviceManagerButton", virtualSlot(&DeviceLimit::openDeviceManagerButton)},
                        {"cancelButton", virtualSlot(&DeviceLimit::cancelButton)},
                        {"linksLabel", virtualSlot(&DeviceLimit::linksLabel)}};
}

void DialogInterfacesTest::operationsInTheirOrder()
{
    // The slot of QDialog::reject serves as the point the list is counted from, so the expected
    // places move along with QDialog if the toolkit gains virtual functions before it.
    QFETCH(VirtualSlots, operations);
    // After QDialog's last virtual function of its own; the destructor and overrides take no new place.
    const QString misplaced = misplacedOperation(virtualSlot(&QDialog::reject), operations);
    // An empty text means that each operation is in its place; otherwise the text itself becomes
    // the failure message.
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
}

// Slots can be read without any widget, so a core application is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(DialogInterfacesTest)
#include "tst_DialogInterfaces.moc"
