#include "DialogTesting.h"

#include "ContextTranslator.h"
#include "Input.h"
#include "KeyOpenRecorder.h"
#include "ModalScript.h"
#include "RichText.h"
#include "UrlRecorder.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

namespace KeshDialogTest {
namespace {

QString policyText(const QSizePolicy& policy)
{
    const QMetaEnum keys = QMetaEnum::fromType<QSizePolicy::Policy>();
    QString text = QStringLiteral("%1/%2").arg(QLatin1String(keys.valueToKey(policy.horizontalPolicy())),
                                               QLatin1String(keys.valueToKey(policy.verticalPolicy())));
    if (policy.horizontalStretch() != 0 || policy.verticalStretch() != 0) {
        text +=
            QStringLiteral(" stretch %1/%2").arg(policy.horizontalStretch()).arg(policy.verticalStretch());
    }
    return text;
}

QString valueText(const QObject* object, const QString& name, const QVariant& value)
{
    const QMetaObject* meta = object->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(name.toLatin1().constData()));
    if (value.userType() == QMetaType::QString) {
        return value.toString();
    }
    if (property.isEnumType()) {
        const QMetaEnum keys = property.enumerator();
        return QString::fromLatin1(property.isFlagType() ? keys.valueToKeys(value.toInt())
                                                         : QByteArray(keys.valueToKey(value.toInt())));
    }
    switch (value.userType()) {
    case QMetaType::QSize:
        return QStringLiteral("%1x%2").arg(value.toSize().width()).arg(value.toSize().height());
    case QMetaType::QSizePolicy:
        return policyText(value.value<QSizePolicy>());
    case QMetaType::QFont:
        return QLatin1String(value.value<QFont>().bold() ? "bold" : "normal") +
               QLatin1String(value.value<QFont>().italic() ? " italic" : "");
    default:
        return value.toString();
    }
}

QVariant read(const QObject* object, const QString& name)
{
    if (name == QLatin1String("topMargin")) {
        return qobject_cast<const QLayout*>(object)->contentsMargins().top();
    }
    if (name == QLatin1String("buddy")) {
        const QWidget* buddy = qobject_cast<const QLabel*>(object)->buddy();
        return buddy ? buddy->objectName() : QString();
    }
    return object->property(name.toLatin1().constData());
}

QString describe(const QObject* object, const QVariantMap& values)
{
    QStringList pairs;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        pairs << value.key() + QLatin1Char('=') + valueText(object, value.key(), value.value());
    }
    return pairs.join(QStringLiteral("; "));
}

QString itemText(QLayoutItem* item)
{
    QString text;
    if (item->widget()) {
        text = item->widget()->objectName();
    } else if (item->layout()) {
        text = item->layout()->objectName();
    } else if (QSpacerItem* spacer = item->spacerItem()) {
        text = QStringLiteral("spacer %1x%2 %3")
                   .arg(spacer->sizeHint().width())
                   .arg(spacer->sizeHint().height())
                   .arg(policyText(spacer->sizePolicy()));
    }
    if (item->alignment() != Qt::Alignment()) {
        text += QStringLiteral(" aligned %1").arg(int(item->alignment()));
    }
    return text;
}

QStringList formItems(const QFormLayout* form)
{
    const QList<QPair<QFormLayout::ItemRole, QString>> roles = {
        {QFormLayout::LabelRole, QStringLiteral("label")},
        {QFormLayout::FieldRole, QStringLiteral("field")},
        {QFormLayout::SpanningRole, QStringLiteral("spanning")}};
    QStringList items;
    for (int row = 0; row < form->rowCount(); ++row) {
        for (const auto& role : roles) {
            if (QLayoutItem* item = form->itemAt(row, role.first)) {
                items << QStringLiteral("row %1 %2 %3").arg(row).arg(role.second, itemText(item));
            }
        }
    }
    return items;
}

// Until the returned guard goes, appends to `clicked` the object name of every push button of the dialog that
// is clicked.
auto recordClicks(QDialog* dialog, QStringList* clicked)
{
    QList<QMetaObject::Connection> connections;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        connections << QObject::connect(button, &QPushButton::clicked,
                                        [clicked, button] { *clicked << button->objectName(); });
    }
    return qScopeGuard([connections] {
        for (const QMetaObject::Connection& connection : connections) {
            QObject::disconnect(connection);
        }
    });
}

// Focus events, which a link label answers by selecting its link, reach only the active window, and the
// offscreen platform activates none by itself.
bool activate(QDialog* shown)
{
    shown->activateWindow();
    return QTest::qWaitForWindowActive(shown);
}

bool near(QRgb pixel, const QColor& colour)
{
    const int tolerance = 60;
    return qAbs(qRed(pixel) - colour.red()) < tolerance && qAbs(qGreen(pixel) - colour.green()) < tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) < tolerance;
}

} // namespace

void checkDialogItself(const QDialog* dialog, const QString& formName, const QString& className,
                       const QSize& initialSize, const QString& layoutName)
{
    QCOMPARE(dialog->objectName(), formName);
    QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), className);
    QCOMPARE(dialog->metaObject()->superClass(), &QDialog::staticMetaObject);
    QCOMPARE(dialog->metaObject()->methodCount(), QDialog::staticMetaObject.methodCount());
    QCOMPARE(dialog->metaObject()->propertyCount(), QDialog::staticMetaObject.propertyCount());
    QVERIFY(!dialog->parent());
    QVERIFY(dialog->isWindow());
    QCOMPARE(dialog->size(), initialSize);
    QCOMPARE(dialog->layout()->objectName(), layoutName);
}

void addObjectRows(const QList<FormObject>& objects)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QVariantMap>("properties");
    for (const FormObject& object : objects) {
        QTest::newRow(qPrintable(object.name))
            << object.name << object.className << object.parentName << object.properties;
    }
}

void checkObjectRow(const QObject* root)
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QVariantMap, properties);

    const QObject* object = root->findChild<QObject*>(name);
    QVERIFY2(object, qPrintable(name));
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    QVERIFY(object->parent());
    QCOMPARE(object->parent()->objectName(), parentName);
    QVariantMap actual;
    for (auto property = properties.cbegin(); property != properties.cend(); ++property) {
        actual.insert(property.key(), read(object, property.key()));
    }
    QCOMPARE(describe(object, actual), describe(object, properties));
}

QStringList objectNames(const QList<FormObject>& objects)
{
    QStringList names;
    for (const FormObject& object : objects) {
        names << object.name;
    }
    names.sort();
    return names;
}

QStringList namedObjects(const QObject* root)
{
    QStringList names;
    for (const QObject* object : root->findChildren<QObject*>()) {
        const bool formPart = object->isWidgetType() || qobject_cast<const QLayout*>(object);
        if (formPart && !object->objectName().isEmpty() &&
            !object->objectName().startsWith(QLatin1String("qt_"))) {
            names << object->objectName();
        }
    }
    names.sort();
    return names;
}

QStringList layoutItems(const QLayout* layout)
{
    if (auto* form = qobject_cast<const QFormLayout*>(layout)) {
        return formItems(form);
    }
    const auto* box = qobject_cast<const QBoxLayout*>(layout);
    QStringList items;
    for (int index = 0; index < layout->count(); ++index) {
        QString text = itemText(layout->itemAt(index));
        if (box && box->stretch(index) != 0) {
            text += QStringLiteral(" stretch %1").arg(box->stretch(index));
        }
        items << text;
    }
    return items;
}

QStringList tabChain(QWidget* window)
{
    QStringList chain;
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty()) {
            chain << widget->objectName();
        }
    }
    return chain;
}

int pixelsLike(QWidget* widget, const QColor& colour)
{
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += near(image.pixel(x, y), colour) ? 1 : 0;
        }
    }
    return count;
}

bool paintsNothing(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0)) {
                return false;
            }
        }
    }
    return true;
}

bool fixedSize(const QWidget* window)
{
    return window->minimumSize() == window->size() && window->maximumSize() == window->size();
}

void addTextColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("shown");
}

void checkTextRow(QDialog* dialog, const QString& context)
{
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(QString, shown);

    const QObject* object = name == dialog->objectName() ? dialog : dialog->findChild<QObject*>(name);
    QVERIFY2(object, qPrintable(name));
    QString text = object->property(property.toLatin1().constData()).toString();
    if (shown.isEmpty()) {
        QCOMPARE(text, QString());
        return;
    }
    const QString mark = ContextTranslator::marked(QString(), context);
    QVERIFY2(text.endsWith(mark), qPrintable(text));
    text.chop(mark.size());
    const bool summarized = Qt::mightBeRichText(text) && !Qt::mightBeRichText(shown);
    QCOMPARE(summarized ? richTextSummary(text) : text, shown);
}

void addLinkColumns()
{
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("way");
}

void addLinkRows(const QString& rowName, const QString& labelName, const QString& key)
{
    for (const char* way : {"click", "Tab, Return", "Tab, Enter", "Tab, Space", "Backtab, Space"}) {
        QTest::addRow("%s by %s", qPrintable(rowName), way) << labelName << key << QString::fromLatin1(way);
    }
}

void checkLinkHandsOnItsKey(QDialog* shown, QLabel* label, const QString& key, const QString& way)
{
    KeshTest::UrlRecorder pages;
    KeyOpenRecorder keys;
    QStringList clicked;
    const auto recording = recordClicks(shown, &clicked);
    QSignalSpy activated(label, &QLabel::linkActivated);
    if (way == QLatin1String("click")) {
        QVERIFY2(ModalDriver::clickLink(label, key), qPrintable(key));
    } else {
        const QStringList keysPressed = way.split(QStringLiteral(", "));
        const QMetaEnum names = QMetaEnum::fromType<Qt::Key>();
        const auto keyNamed = [&names](const QString& name) {
            return Qt::Key(names.keyToValue(qPrintable(QStringLiteral("Key_") + name)));
        };
        QVERIFY2(reachWith(shown, label, keyNamed(keysPressed.at(0))), qPrintable(way));
        ModalDriver::pressKey(shown, keyNamed(keysPressed.at(1)));
    }
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toString(), key);
    QCOMPARE(clicked, QStringList());
    QVERIFY(shown->isVisible());
    QVERIFY(pages.urls().isEmpty());
    QVERIFY(keys.urls().isEmpty());
}

bool reachWith(QDialog* shown, QWidget* target, Qt::Key key)
{
    if (!activate(shown)) {
        return false;
    }
    const int widgets = shown->findChildren<QWidget*>().size();
    for (int press = 0; press < widgets && shown->focusWidget() != target; ++press) {
        ModalDriver::pressKey(shown, key);
    }
    return shown->focusWidget() == target;
}

QStringList focusRound(QDialog* shown, Qt::Key key)
{
    if (!activate(shown)) {
        return {QStringLiteral("the dialog was not activated")};
    }
    const QWidget* start = shown->focusWidget();
    QStringList focused;
    const int widgets = shown->findChildren<QWidget*>().size();
    for (int press = 0; press < widgets && (focused.isEmpty() || shown->focusWidget() != start); ++press) {
        ModalDriver::pressKey(shown, key);
        focused << (shown->focusWidget() ? shown->focusWidget()->objectName() : QString());
    }
    return focused;
}

void addAccessibleRows(const QList<AccessibleControl>& controls)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("description");
    for (const AccessibleControl& control : controls) {
        QTest::newRow(qPrintable(control.name))
            << control.name << int(control.role) << control.accessibleName << control.description;
    }
}

void checkAccessibleRow(QDialog* dialog)
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, accessibleName);
    QFETCH(QString, description);

    QWidget* control = dialog->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    QCOMPARE(QString::fromLatin1(roles.valueToKey(accessible->role())),
             QString::fromLatin1(roles.valueToKey(role)));
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QVERIFY(accessible->state().focusable);
}

QStringList controlNames(const QList<AccessibleControl>& controls)
{
    QStringList names;
    for (const AccessibleControl& control : controls) {
        names << control.name;
    }
    names.sort();
    return names;
}

KeyOutcome pressIn(QDialog* shown, const QString& focus, Qt::Key key)
{
    KeyOutcome outcome;
    const auto recording = recordClicks(shown, &outcome.clicked);
    if (!focus.isEmpty()) {
        shown->findChild<QWidget*>(focus)->setFocus();
    }
    ModalDriver::pressKey(shown, key);
    outcome.closed = !shown->isVisible();
    return outcome;
}

void addClosingRows()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("throughInterface");

    QTest::newRow("acceptDialog") << "acceptDialog" << int(QDialog::Accepted) << true;
    QTest::newRow("rejectDialog") << "rejectDialog" << int(QDialog::Rejected) << true;
    QTest::newRow("Escape") << "Escape" << int(QDialog::Rejected) << false;
    QTest::newRow("close button") << "close button" << int(QDialog::Rejected) << false;
}

void checkClosing(QDialog* dialog, const std::function<void()>& showModal, const std::function<void()>& close,
                  int result)
{
    QSignalSpy accepted(dialog, &QDialog::accepted);
    QSignalSpy rejected(dialog, &QDialog::rejected);
    QCOMPARE(runModal(dialog->objectName(), showModal, [&](QDialog*) { close(); }), QString());
    QCOMPARE(dialog->result(), result);
    QCOMPARE(accepted.count(), result == QDialog::Accepted ? 1 : 0);
    QCOMPARE(rejected.count(), result == QDialog::Rejected ? 1 : 0);
}

void closeAsUser(QDialog* dialog, const QString& how)
{
    if (how == QLatin1String("Escape")) {
        ModalDriver::pressKey(dialog, Qt::Key_Escape);
    } else {
        QVERIFY2(how == QLatin1String("close button"), qPrintable(how));
        dialog->close();
    }
}

bool fixedToContent(const QWidget* window)
{
    return fixedSize(window) && window->size().expandedTo(window->minimumSizeHint()) == window->size();
}

QString runModal(const QString& dialogName, const std::function<void()>& showModal,
                 const std::function<void(QDialog*)>& whileShown)
{
    ModalDriver::ModalScript script;
    script.on(dialogName, whileShown).start();
    showModal();
    if (!script.failure().isEmpty()) {
        return script.failure();
    }
    return script.finished() ? QString() : QStringLiteral("the dialog closed before it was driven");
}

} // namespace KeshDialogTest
