/*
 * Checks, with a pseudo-translation installed, that the texts of the dialogs and the messages
 * placed in them come from the translation catalogue. One translator is loaded before the tests
 * and shared by them; a test that needs the source texts removes it and puts it back. Data rows
 * carry closures that build a fresh dialog and show it, and runShown runs such a dialog while a
 * callback reads its labels. Expected texts come from QCoreApplication::translate, with the source
 * text as key, or from an English copy of the dialog.
 */
#include "AccountLoginDialog.h"
#include "ContrastColours.h"
#include "DeregisterComputerDialog.h"
#include "DeregisterPresenter.h"
#include "DeviceLimitReachedDialog.h"
#include "DialogTesting.h"
#include "FakeTrovaServices.h"
#include "FlipDeviceConfirmDialog.h"
#include "FlipDeviceLimitReachedDialog.h"
#include "PluginTranslation.h"
#include "RichText.h"
#include "ServiceErrorMessages.h"
#include "TestPluginContext.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

using namespace OrbelPlayerX;
using KeshDialogTest::runModal;

namespace {

// One dialog as a flow shows it.
struct DialogCase
{
    // Passed to runModal along with the code that shows the dialog.
    QString formName;
    // Builds a new dialog on each call, under whatever translator is installed then; formTexts
    // relies on this to get a translated and an English copy.
    std::function<std::unique_ptr<QDialog>()> make;
    // Takes only a dialog built by `make` of the same case, because it is cast to the concrete
    // class without a check.
    std::function<void(QDialog&)> showModal;
};

using Message = QString (*)();
using TextSetter = std::function<void(QDialog&, const QString&)>;

} // namespace

// The data columns need these types known to Qt's meta-type system. The macro has to stand at
// global scope, which is why the unnamed namespace is closed and opened again around it.
Q_DECLARE_METATYPE(DialogCase)
Q_DECLARE_METATYPE(Message)
Q_DECLARE_METATYPE(TextSetter)

namespace {

const QString email = QStringLiteral("jane@example.com");
const QString detail = QStringLiteral("You can register this computer to another account on 3 March 2026.");
// This and the next text serve as lookup keys, so they must match the source texts to the letter.
// For an unknown key, translate returns the key itself, which has no brackets and fails the check.
const char* const refusal =
    "Could not deregister using previous user's credentials. Visit customer support link below.";
const char* const notMyAccountWarning =
    "A computer can be registered to 1 Orbel Account at a time and a maximum of 3 different accounts in a "
    "12-month period. You should only deregister if you cannot retrieve the password from the account that "
    "this computer is currently registered to.";

// Hides the concrete dialog class behind QDialog, so that one data column can hold every case. The
// closure keeps its own copy of `showModal`, as it is called long after this function has
// returned.
template <class Dialog>
DialogCase dialogCase(const QString& formName, std::function<void(Dialog&)> showModal)
{
    return {formName, [] { return std::unique_ptr<QDialog>(new Dialog); },
            [showModal](QDialog& dialog) { showModal(static_cast<Dialog&>(dialog)); }};
}

// The dialogs as flows show them. What the services hand over is shown verbatim, so the flip dialogs get it
// only inside a translated line, or not at all.
DialogCase login()
{
    return dialogCase<AccountLoginDialog>(QStringLiteral("AccountLogin"),
                                          [](AccountLoginDialog& dialog) { dialog.showModal(); });
}

DialogCase deregister()
{
    return dialogCase<DeregisterComputerDialog>(
        QStringLiteral("DeregisterComputer"),
        [](DeregisterComputerDialog& dialog) { dialog.showModal(email); });
}

DialogCase flipConfirm()
{
    return dialogCase<FlipDeviceConfirmDialog>(
        QStringLiteral("FlipDeviceConfirm"),
        [](FlipDeviceConfirmDialog& dialog) { dialog.showModal(QString()); });
}

DialogCase flipLimit()
{
    return dialogCase<FlipDeviceLimitReachedDialog>(
        QStringLiteral("FlipDeviceLimitReached"),
        [](FlipDeviceLimitReachedDialog& dialog) { dialog.showModal(detail); });
}

DialogCase deviceLimit()
{
    return dialogCase<DeviceLimitReachedDialog>(
        QStringLiteral("DeviceLimitReached"),
        [](DeviceLimitReachedDialog& dialog) { dialog.showModal(QString()); });
}

// Used by both formTexts and textsOfShowing, so a dialog added here is checked as built and as
// shown.
void addDialogRows()
{
    QTest::addColumn<DialogCase>("dialogCase");
    QTest::newRow("login") << login();
    QTest::newRow("deregister") << deregister();
    QTest::newRow("flip confirm") << flipConfirm();
    QTest::newRow("flip limit") << flipLimit();
    QTest::newRow("device limit") << deviceLimit();
}

// Shows the dialog as its case does, hands it to `whileShown` and closes it.
QString runShown(const DialogCase& dialogCase, QDialog& dialog,
                 const std::function<void(QDialog*)>& whileShown)
{
    return runModal(
        dialogCase.formName, [&] { dialogCase.showModal(dialog); },
        [&](QDialog* shown) {
            // Rejects the dialog however `whileShown` ends, so that its modal run can finish.
            const auto close = qScopeGuard([shown] { shown->reject(); });
            whileShown(shown);
        });
}

// Every text a user or assistive technology gets from the dialog, by "object.property"; what a user types is
// no text of the dialog's.
QMap<QString, QString> textsOf(QDialog* dialog)
{
    QMap<QString, QString> texts;
    const auto add = [&texts](const QWidget* widget, const char* property) {
        const QString text = widget->property(property).toString();
        // Empty texts get no entry, so a text that is present in one language only shows up as a
        // difference in the keys.
        if (!text.isEmpty()) {
            // Keys are distinct only if the widgets have distinct object names; a second insert
            // under the same key replaces the first.
            texts.insert(widget->objectName() + QLatin1Char('.') + QLatin1String(property), text);
        }
    };
    add(dialog, "windowTitle");
    QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
    // findChildren returns descendants only, so the dialog is added for its own tool tip and
    // accessible texts.
    widgets.prepend(dialog);
    for (const QWidget* widget : widgets) {
        if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)) {
            add(widget, "text");
        }
        if (qobject_cast<const QGroupBox*>(widget)) {
            add(widget, "title");
        }
        for (const char* property : {"accessibleName", "accessibleDescription", "toolTip", "whatsThis"}) {
            add(widget, property);
        }
    }
    return texts;
}

// The pseudo-translation brackets what a text shows.
bool pseudoTranslated(const QString& text)
{
    // Rich text is reduced to its words first, so that brackets are looked for in what is
    // displayed and not in the markup.
    const QString words = Qt::mightBeRichText(text) ? KeshDialogTest::richTextWords(text) : text;
    return words.contains(QLatin1Char('[')) && words.contains(QLatin1Char(']'));
}

// What a translation must keep of its source text: the Alt shortcut, the markup with its links, and the
// place markers.
QString structureOf(const QString& text)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // Matches plain markers such as %1 and localised ones such as %L1.
    static const QRegularExpression markers(QStringLiteral("%L?\\d+"));
    // The parts are joined in a fixed order: shortcut, tags, markers. For example, "&Save %1 of
    // %2" gives "Alt+S %1 %2". Within each group the order of appearance counts, so a translation
    // that swaps %1 and %2 differs from its source. A text without a shortcut starts with an empty
    // part.
    QStringList kept{QKeySequence::mnemonic(text).toString()};
    for (const QRegularExpression& pattern : {tags, markers}) {
        QRegularExpressionMatchIterator match = pattern.globalMatch(text);
        while (match.hasNext()) {
            kept << match.next().captured();
        }
    }
    return kept.join(QLatin1Char(' '));
}

// The label is used without a null check, so `name` must belong to a QLabel below `root`.
QString labelText(QObject* root, const QString& name)
{
    return root->findChild<QLabel*>(name)->text();
}

} // namespace

// QTest runs the private slots as tests in the order of their declaration, and a slot whose name
// ends in _data supplies the rows for the slot named before that ending. The tests share one
// translator, so each must leave it installed for the next.
class PseudoTranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formTexts_data() { addDialogRows(); }
    void formTexts();
    void textsOfShowing_data() { addDialogRows(); }
    void textsOfShowing();
    void wordsFilledIntoForms_data();
    void wordsFilledIntoForms();
    void redFormat_data();
    void redFormat();
    void failureTexts_data();
    void failureTexts();
    void deregisterFlowTexts();
    void networkTextKeepsBothSpacesAsItsKey();

private:
    // Installing a translator does not hand over ownership, so it is a member and lives through
    // all the tests.
    QTranslator pseudo;
};

void PseudoTranslationTest::initTestCase()
{
    KeshTest::registerServiceMetaTypes();
    // A failure in initTestCase keeps QTest from running the tests, which would otherwise all
    // report missing translations.
    QVERIFY(pseudo.load(KeshTranslations::pluginTranslationFile(QStringLiteral("pseudo"))));
    QVERIFY(QCoreApplication::installTranslator(&pseudo));
}

// Builds the same dialog with and without the translator, then compares the two text by text.
// Neither is shown, so this covers only what construction puts into them.
void PseudoTranslationTest::formTexts()
{
    QFETCH(DialogCase, dialogCase);

    const std::unique_ptr<QDialog> translated = dialogCase.make();
    QCoreApplication::removeTranslator(&pseudo);
    const std::unique_ptr<QDialog> english = dialogCase.make();
    // Put back before any check, because a failing QCOMPARE returns at once and would leave the
    // later tests without it.
    QCoreApplication::installTranslator(&pseudo);

    const QMap<QString, QString> sources = textsOf(english.get());
    const QMap<QString, QString> translations = textsOf(translated.get());
    // QMap returns its keys sorted, so equal lists mean that both dialogs have the same texts and
    // each lookup in the loop finds an entry.
    QCOMPARE(translations.keys(), sources.keys());
    // Faults are gathered and compared with an empty text at the end, so that one run reports all
    // of them.
    QStringList faults;
    for (auto source = sources.cbegin(); source != sources.cend(); ++source) {
        const QString translation = translations.value(source.key());
        if (!pseudoTranslated(translation)) {
            faults << source.key() + QStringLiteral(" not translated: ") + translation;
        } else if (structureOf(translation) != structureOf(source.value())) {
            faults << source.key() + QStringLiteral(" lost ") + structureOf(source.value());
        }
    }
    QCOMPARE(faults.join(QLatin1Char('\n')), QString());
}

// Covers the texts that are filled in or replaced when a dialog is shown, which formTexts does not
// see.
void PseudoTranslationTest::textsOfShowing()
{
    QFETCH(DialogCase, dialogCase);

    const std::unique_ptr<QDialog> dialog = dialogCase.make();
    // Filled during the modal run and checked after it: a failing QCOMPARE inside the lambda would
    // return from the lambda only.
    QStringList untranslated;
    QCOMPARE(runShown(dialogCase, *dialog,
                      [&](QDialog* shown) {
                          const QMap<QString, QString> texts = textsOf(shown);
                          for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
                              if (!pseudoTranslated(text.value())) {
                                  untranslated << text.key() + QStringLiteral(": ") + text.value();
                              }
                          }
                      }),
             QString());
    QCOMPARE(untranslated.join(QLatin1Char('\n')), QString());
}

// Each word is the English key of a text that the dialog places inside a longer label.
void PseudoTranslationTest::wordsFilledIntoForms_data()
{
    QTest::addColumn<DialogCase>("dialogCase");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("word");

    QTest::newRow("deregister") << deregister() << "ComputerNameLabel"
                                << "this computer";
    QTest::newRow("flip confirm") << flipConfirm() << "DescriptionLabel"
                                  << "computer";
}

void PseudoTranslationTest::wordsFilledIntoForms()
{
    QFETCH(DialogCase, dialogCase);
    QFETCH(QString, labelName);
    QFETCH(QString, word);

    const QString translatedWord = QCoreApplication::translate("QObject", qPrintable(word));
    // Without this check, a word missing from the catalogue would come back in English and could
    // still be found in the label.
    QVERIFY(pseudoTranslated(translatedWord));
    const std::unique_ptr<QDialog> dialog = dialogCase.make();
    QString text;
    QCOMPARE(runShown(dialogCase, *dialog, [&](QDialog* shown) { text = labelText(shown, labelName); }),
             QString());
    QVERIFY2(text.contains(translatedWord), qPrintable(text));
}

// The colour format is looked up under the dialog's own class name, so each row names that context
// next to the setter and the label it fills.
void PseudoTranslationTest::redFormat_data()
{
    QTest::addColumn<DialogCase>("dialogCase");
    QTest::addColumn<TextSetter>("setText");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("context");

    const QString deregisterContext = QStringLiteral("OrbelPlayerX::DeregisterComputerDialog");
    QTest::newRow("login error") << login() << TextSetter([](QDialog& dialog, const QString& text) {
        static_cast<AccountLoginDialog&>(dialog).setErrorText(text);
    }) << "ErrorLabel"
                                 << "OrbelPlayerX::AccountLoginDialog";
    QTest::newRow("deregister error") << deregister() << TextSetter([](QDialog& dialog, const QString& text) {
        static_cast<DeregisterComputerDialog&>(dialog).setErrorText(text);
    }) << "MessageLabel" << deregisterContext;
    QTest::newRow("deregister warning")
        << deregister() << TextSetter([](QDialog& dialog, const QString& text) {
               static_cast<DeregisterComputerDialog&>(dialog).setWarningText(text);
           })
        << "WarningLabel" << deregisterContext;
}

void PseudoTranslationTest::redFormat()
{
    QFETCH(DialogCase, dialogCase);
    QFETCH(TextSetter, setText);
    QFETCH(QString, labelName);
    QFETCH(QString, context);

    const char* const format = "<font color='%1'>%2</font>";
    const QString translatedFormat = QCoreApplication::translate(qPrintable(context), format);
    // If the entry were missing, translate would return the format itself, and the last comparison
    // could pass with nothing translated.
    QVERIFY(translatedFormat != QLatin1String(format));
    const std::unique_ptr<QDialog> dialog = dialogCase.make();
    QString shown;
    QString red;
    QCOMPARE(runShown(dialogCase, *dialog,
                      [&](QDialog* running) {
                          setText(*running, QStringLiteral("Wrong"));
                          shown = labelText(running, labelName);
                          red = OrbelPlayerX::ContrastColours::red(running);
                      }),
             QString());
    // The colour is the red that has contrast enough on the dialog's palette.
    QCOMPARE(shown, translatedFormat.arg(red, QStringLiteral("Wrong")));
}

// The column holds function pointers, not texts, so each message is looked up while its test runs.
void PseudoTranslationTest::failureTexts_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("source");

    QTest::newRow("credentials mismatch") << &ServiceErrorMessages::credentialsMismatchMessage
                                          << "Email or Password does not match your account.";
    QTest::newRow("invalid values") << &ServiceErrorMessages::invalidValuesMessage
                                    << "Those values don't look correct?";
    QTest::newRow("network trouble") << &ServiceErrorMessages::networkTroubleMessage
                                     << "Technical difficulties with the network.  Please try again later.";
}

void PseudoTranslationTest::failureTexts()
{
    QFETCH(Message, message);
    QFETCH(QString, source);

    // The brackets are checked first, as the comparison below would also hold if both sides were
    // untranslated.
    QVERIFY2(pseudoTranslated(message()), qPrintable(message()));
    QCOMPARE(message(), QCoreApplication::translate("QObject", qPrintable(source)));
}

// Drives the presenter through two steps while its dialog is open: the link brings up the warning,
// then a refused deregistration brings up the error message. Each label is read right after its
// step and judged once the dialog has closed.
void PseudoTranslationTest::deregisterFlowTexts()
{
    // Declared before the presenter, so it is destroyed after it and the presenter never outlives
    // its context and services.
    KeshTest::TestPluginContext context;
    KeshTest::FakeTrovaServices* services = context.addFakeServices();
    DeregisterPresenter presenter(&context);
    QString warning;
    QString message;
    QCOMPARE(runModal(
                 QStringLiteral("DeregisterComputer"), [&] { presenter.show(email); },
                 [&](QDialog* shown) {
                     const auto close = qScopeGuard([shown] { shown->reject(); });
                     presenter.serviceLinkActivated(QStringLiteral("not_my_account"));
                     warning = labelText(shown, QStringLiteral("WarningLabel"));
                     presenter.serviceDeregisterButton();
                     // No answer is scripted, so the request stays open until this delivery. The
                     // fake's default delivery emits inside the call, so the label can be read on
                     // the next line.
                     services->deliver(KeshTest::ServiceAnswer::failure(
                         TrovaServicesInterface::DeregisterDesktop, TrovaServicesInterface::WrongPassword));
                     message = labelText(shown, QStringLiteral("MessageLabel"));
                 }),
             QString());
    for (const auto& shown : {qMakePair(warning, notMyAccountWarning), qMakePair(message, refusal)}) {
        const QString translation = QCoreApplication::translate("QObject", shown.second);
        QVERIFY2(pseudoTranslated(translation), shown.second);
        // The label wraps the message in a colour format, so the translation is looked for inside
        // it and not compared with the whole text.
        QVERIFY2(shown.first.contains(translation), qPrintable(shown.first));
    }
}

// The invalid-values message must come back translated, which proves that the second catalogue is
// in use. The network message must come back as its source text with both spaces, which shows that
// its key found no entry there.
void PseudoTranslationTest::networkTextKeepsBothSpacesAsItsKey()
{
    // Qt asks the other installed translators when the newest has no entry, so the
    // pseudo-translation would otherwise answer for the network message.
    QCoreApplication::removeTranslator(&pseudo);
    // Also runs when a check below fails and returns early.
    const auto restore = qScopeGuard([this] { QCoreApplication::installTranslator(&pseudo); });
    QTranslator oneSpace;
    QVERIFY(oneSpace.load(QStringLiteral(ONE_SPACE_CATALOGUE)));
    QCoreApplication::installTranslator(&oneSpace);
    const QString network = ServiceErrorMessages::networkTroubleMessage();
    const QString invalidValues = ServiceErrorMessages::invalidValuesMessage();
    // Both messages are fetched by now, so the comparisons below can fail without leaving this
    // catalogue installed.
    QCoreApplication::removeTranslator(&oneSpace);
    QCOMPARE(invalidValues, QStringLiteral("INVALID VALUES"));
    QCOMPARE(network, QStringLiteral("Technical difficulties with the network.  Please try again later."));
}

// The test class is declared in a source file, so the generated moc code has to be included after
// it.
QTEST_MAIN(PseudoTranslationTest)
#include "tst_PseudoTranslation.moc"
