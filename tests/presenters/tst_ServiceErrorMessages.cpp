/*
 * Checks that the login error texts are looked up under the translation context "QObject" with
 * their exact source text, and that a login error number leads to the right one of three texts.
 * The translation tests install a Catalogue, fetch the message while it is installed, remove it
 * and compare afterwards. The three strings below serve both as expected texts and as catalogue
 * keys, so new wording in the messages has to be repeated here.
 */
#include "ServiceErrorMessages.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QTest>
#include <QTranslator>

#include <climits>

using OrbelPlayerX::ServiceErrorMessages;
using OrbelPlayerX::TrovaServicesInterface;

using Message = QString (*)();
// QTest keeps column values as meta types, so the function pointer has to be declared before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Message)

namespace {

// A catalogue keyed, as the player's are, on the exact context and source text.
class Catalogue : public QTranslator
{
public:
    void add(const QString& context, const QString& source, const QString& translation)
    {
        entries.insert({context, source}, translation);
    }

    // The base class knows nothing of the entries and would report itself empty, which
    // installTranslator() takes to mean that nothing was loaded.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        // Context and source must both match. A miss yields a null string, on which Qt falls back
        // to the source text; otherContextsDoNotMatch relies on that.
        return entries.value({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
    }

private:
    QHash<QPair<QString, QString>, QString> entries;
};

const char* const credentialsMismatch = "Email or Password does not match your account.";
const char* const invalidValues = "Those values don't look correct?";
// The two spaces after "network." are part of the translation key.
const char* const networkTrouble = "Technical difficulties with the network.  Please try again later.";

} // namespace

class tst_ServiceErrorMessages : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    // QTest finds a test's rows by the suffix _data, so a test sharing the table needs its own
    // forwarding slot.
    void sourceTexts_data() { messages_data(); }
    void sourceTexts();
    void translatedInObjectContext_data() { messages_data(); }
    void translatedInObjectContext();
    void otherContextsDoNotMatch_data() { messages_data(); }
    void otherContextsDoNotMatch();
    void networkTextKeepsBothSpacesAsItsKey();
    void loginFailureText_data();
    void loginFailureText();
};

void tst_ServiceErrorMessages::messages_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("source");
    QTest::newRow("credentials mismatch")
        << &ServiceErrorMessages::credentialsMismatchMessage << QString::fromUtf8(credentialsMismatch);
    QTest::newRow("invalid values") << &ServiceErrorMessages::invalidValuesMessage
                                    << QString::fromUtf8(invalidValues);
    QTest::newRow("network trouble") << &ServiceErrorMessages::networkTroubleMessage
                                     << QString::fromUtf8(networkTrouble);
}

void tst_ServiceErrorMessages::sourceTexts()
{
    QFETCH(Message, message);
    QFETCH(QString, source);
    QCOMPARE(message(), source);
}

void tst_ServiceErrorMessages::translatedInObjectContext()
{
    QFETCH(Message, message);
    QFETCH(QString, source);
    Catalogue catalogue;
    catalogue.add(QStringLiteral("QObject"), source, QStringLiteral("übersetzt"));
    QCoreApplication::installTranslator(&catalogue);
    const QString shown = message();
    // QCOMPARE returns from the test when it fails, so the catalogue is removed before the
    // comparison.
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(shown, QStringLiteral("übersetzt"));
}

void tst_ServiceErrorMessages::otherContextsDoNotMatch()
{
    QFETCH(Message, message);
    QFETCH(QString, source);
    Catalogue catalogue;
    // Near misses for the real context: the qualified class name, the bare class name and no
    // context. A lookup under one of them would show "wrong" instead of the source text.
    catalogue.add(QStringLiteral("OrbelPlayerX::ServiceErrorMessages"), source, QStringLiteral("wrong"));
    catalogue.add(QStringLiteral("ServiceErrorMessages"), source, QStringLiteral("wrong"));
    catalogue.add(QString(), source, QStringLiteral("wrong"));
    QCoreApplication::installTranslator(&catalogue);
    const QString shown = message();
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(shown, source);
}

void tst_ServiceErrorMessages::networkTextKeepsBothSpacesAsItsKey()
{
    Catalogue catalogue;
    // The key differs from the real one by a single space, so a lookup that had lost a space would
    // return "one space".
    catalogue.add(QStringLiteral("QObject"),
                  QStringLiteral("Technical difficulties with the network. Please try again later."),
                  QStringLiteral("one space"));
    QCoreApplication::installTranslator(&catalogue);
    const QString shown = ServiceErrorMessages::networkTroubleMessage();
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(shown, QString::fromUtf8(networkTrouble));
}

void tst_ServiceErrorMessages::loginFailureText_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    const QString mismatch = QString::fromUtf8(credentialsMismatch);
    const QString invalid = QString::fromUtf8(invalidValues);
    const QString network = QString::fromUtf8(networkTrouble);
    // Lists just the errors with a text of their own. Other numbers get the network text as the
    // default of value(), while WrongPassword and UnknownAccount share one text.
    const QHash<int, QString> told{{TrovaServicesInterface::InvalidValues, invalid},
                                   {TrovaServicesInterface::WrongPassword, mismatch},
                                   {TrovaServicesInterface::UnknownAccount, mismatch}};
    for (int error = 0; error <= 13; ++error) {
        // A cancelled request gets no row, so this table sets no expectation for its text.
        if (error != TrovaServicesInterface::RequestCanceled) {
            QTest::addRow("error %d", error) << error << told.value(error, network);
        }
    }
    // Numbers outside the loop's range of 0 to 13 must also end in the network text.
    QTest::newRow("negative") << -1 << network;
    QTest::newRow("very large") << INT_MAX << network;
}

void tst_ServiceErrorMessages::loginFailureText()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    QCOMPARE(
        ServiceErrorMessages::forLoginFailure(static_cast<TrovaServicesInterface::TrovaServicesError>(error)),
        text);
}

// Runs on a QCoreApplication, which is enough for installing translators and needs no display.
QTEST_GUILESS_MAIN(tst_ServiceErrorMessages)
#include "tst_ServiceErrorMessages.moc"
