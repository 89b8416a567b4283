#include "OwnedDialog.h"
#include "PresenterChecks.h"

#include <QDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using OrbelPlayerX::OwnedDialog;

// A presenter may go while its dialog's modal loop is still on the stack: the dialog must outlive that call,
// and nothing it emits on the way out may reach the presenter.
class tst_OwnedDialog : public QObject
{
    Q_OBJECT

private slots:
    void disposalIsDeferredAndCutsTheDialogOff();
};

void tst_OwnedDialog::disposalIsDeferredAndCutsTheDialogOff()
{
    OwnedDialog<QDialog> owned(new QDialog);
    const QPointer<QDialog> dialog = owned.get();
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);

    owned.reset();
    QVERIFY(dialog);
    dialog->reject();
    QCOMPARE(rejected.count(), 0);

    KeshTest::PresenterChecks::flushDeferredDeletions();
    QVERIFY(!dialog);
}

QTEST_MAIN(tst_OwnedDialog)
#include "tst_OwnedDialog.moc"
