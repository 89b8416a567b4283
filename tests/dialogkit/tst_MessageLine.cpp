#include "MessageLine.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using OrbelPlayerX::MessageLine;

namespace {

const QString pending = QStringLiteral("Logging in...");
const QString message = QStringLiteral("Email or Password does not match your account.");

// A dialog with a field to send a request from with Enter, a button to send it with, and its message line.
struct Dialog
{
    Dialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        field = new QLineEdit(&dialog);
        button = new QPushButton(QStringLiteral("Submit"), &dialog);
        label = new QLabel(&dialog);
        field->setObjectName(QStringLiteral("field"));
        label->setObjectName(QStringLiteral("line"));
        for (QWidget* widget :
             {static_cast<QWidget*>(field), static_cast<QWidget*>(button), static_cast<QWidget*>(label)}) {
            layout->addWidget(widget);
        }
        line = new MessageLine(label);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }

    // What the user meets: the line's words if it is shown, the cursor, where the focus is.
    QString state() const
    {
        return (label->isVisible() ? label->text() : QStringLiteral("(hidden)")) +
               (dialog.cursor().shape() == Qt::BusyCursor ? QStringLiteral(", busy cursor")
                                                          : QStringLiteral(", usual cursor")) +
               QStringLiteral(", focus on ") +
               (dialog.focusWidget() ? dialog.focusWidget()->objectName() : "");
    }

    QDialog dialog;
    QLineEdit* field;
    QPushButton* button;
    QLabel* label;
    MessageLine* line;
};

void turnTheEventLoop()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace

class tst_MessageLine : public QObject
{
    Q_OBJECT

private slots:
    void saysWhatIsPending_data();
    void saysWhatIsPending();
    void waitEnds_data();
    void waitEnds();
};

void tst_MessageLine::saysWhatIsPending_data()
{
    QTest::addColumn<bool>("fromTheButton");
    QTest::addColumn<QString>("atOnce");
    QTest::addColumn<QString>("afterATurn");
    // The button is disabled next and would hand the focus on: the line takes it at once.
    QTest::newRow("sent with the button")
        << true << pending + ", busy cursor, focus on line" << pending + ", busy cursor, focus on line";
    // From a field, where the user goes on typing, the line shows once the event loop turns.
    QTest::newRow("sent from the field")
        << false << "(hidden), busy cursor, focus on field" << pending + ", busy cursor, focus on field";
}

void tst_MessageLine::saysWhatIsPending()
{
    QFETCH(bool, fromTheButton);
    QFETCH(QString, atOnce);
    QFETCH(QString, afterATurn);
    Dialog dialog;
    (fromTheButton ? static_cast<QWidget*>(dialog.button) : dialog.field)->setFocus();
    dialog.line->showPending(pending);
    QCOMPARE(dialog.state(), atOnce);
    QVERIFY(dialog.line->isPending());
    turnTheEventLoop();
    QCOMPARE(dialog.state(), afterATurn);
}

void tst_MessageLine::waitEnds_data()
{
    QTest::addColumn<bool>("fromTheButton");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("after");
    for (bool fromTheButton : {false, true}) {
        const char* sent = fromTheButton ? "sent with the button" : "sent from the field";
        // The line keeps the focus it took from the button, as hidden it would hand it on; the flow moves it.
        const QString focus = fromTheButton ? QStringLiteral("line") : QStringLiteral("field");
        QTest::addRow("%s, answered with a message", sent)
            << fromTheButton << "message" << message + ", usual cursor, focus on " + focus;
        QTest::addRow("%s, answered without one", sent)
            << fromTheButton << "end"
            << (fromTheButton ? ", usual cursor, focus on line" : "(hidden), usual cursor, focus on field");
        QTest::addRow("%s, dialog closed", sent) << fromTheButton << "close"
                                                 << "(hidden), usual cursor, focus on " + focus;
    }
}

void tst_MessageLine::waitEnds()
{
    QFETCH(bool, fromTheButton);
    QFETCH(QString, ending);
    QFETCH(QString, after);
    Dialog dialog;
    (fromTheButton ? static_cast<QWidget*>(dialog.button) : dialog.field)->setFocus();
    dialog.line->showPending(pending);
    turnTheEventLoop();
    if (ending == QLatin1String("message")) {
        dialog.line->showMessage(message, message);
    } else if (ending == QLatin1String("end")) {
        dialog.line->endPending();
    } else {
        dialog.dialog.hide();
    }
    QVERIFY(!dialog.line->isPending());
    QCOMPARE(dialog.state(), after);
    // Nothing said of the wait comes back once the event loop turns.
    turnTheEventLoop();
    QCOMPARE(dialog.state(), after);
}

QTEST_MAIN(tst_MessageLine)
#include "tst_MessageLine.moc"
