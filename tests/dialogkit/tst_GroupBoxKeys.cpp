#include "GroupBoxKeys.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

#include <memory>

using OrbelPlayerX::GroupBoxKeys;

namespace {

// The application's theme, but for the keys that press a button, which are GNOME's: GTK presses a focused
// button with Return and Enter too.
class GnomeButtonKeys : public QPlatformTheme
{
public:
    explicit GnomeButtonKeys(QPlatformTheme* theme)
        : m_theme(theme)
    {}

    QVariant themeHint(ThemeHint hint) const override
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        if (hint == ButtonPressKeys) {
            return QVariant::fromValue(
                QList<Qt::Key>{Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Select});
        }
#endif
        return m_theme ? m_theme->themeHint(hint) : QPlatformTheme::themeHint(hint);
    }

private:
    QPlatformTheme* m_theme;
};

// A dialog with a field in `container` and a default button, as the forms have them.
struct Form
{
    explicit Form(const QString& container)
    {
        auto* const layout = new QVBoxLayout(&dialog);
        QWidget* holder = &dialog;
        if (container != QLatin1String("dialog")) {
            box = new QGroupBox(QStringLiteral("Credentials"), &dialog);
            box->setCheckable(container == QLatin1String("checkable group box"));
            box->setLayout(new QVBoxLayout);
            layout->addWidget(box);
            holder = box;
        }
        field = new QLineEdit(holder);
        holder->layout()->addWidget(field);
        submit = new QPushButton(QStringLiteral("Submit"), &dialog);
        submit->setDefault(true);
        layout->addWidget(submit);
        new GroupBoxKeys(&dialog);
        dialog.show();
        dialog.activateWindow();
    }

    QDialog dialog;
    QGroupBox* box = nullptr;
    QLineEdit* field = nullptr;
    QPushButton* submit = nullptr;
};

} // namespace

// A key that a field leaves goes on to the dialog, whatever group box the field is in, also where the
// platform theme counts it as a key that presses a button; a group box that has the focus itself still
// answers its keys.
class GroupBoxKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void enterInAFieldPressesTheDefaultButton_data();
    void enterInAFieldPressesTheDefaultButton();
    void aGroupBoxWithTheFocusTogglesWithSpace();

private:
    void useGnomeButtonKeys();

    QPlatformTheme* m_ownTheme = nullptr;
    std::unique_ptr<QPlatformTheme> m_gnomeKeys;
};

void GroupBoxKeysTest::cleanup()
{
    if (m_gnomeKeys) {
        QGuiApplicationPrivate::platform_theme = m_ownTheme;
        m_gnomeKeys.reset();
    }
}

void GroupBoxKeysTest::useGnomeButtonKeys()
{
    m_ownTheme = QGuiApplicationPrivate::platform_theme;
    m_gnomeKeys = std::make_unique<GnomeButtonKeys>(m_ownTheme);
    QGuiApplicationPrivate::platform_theme = m_gnomeKeys.get();
}

void GroupBoxKeysTest::enterInAFieldPressesTheDefaultButton_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("gnomeButtonKeys");
    const QStringList containers = {QStringLiteral("dialog"), QStringLiteral("group box"),
                                    QStringLiteral("checkable group box")};
    // Qt 5's group box takes only Space and Select, whatever the theme says.
    QList<bool> themes = {false};
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    themes << true;
#endif
    for (const bool gnome : themes) {
        for (const QString& container : containers) {
            for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
                const QString name = QStringLiteral("%1 in a field in the %2%3")
                                         .arg(key == Qt::Key_Return ? "Return" : "Enter", container,
                                              gnome ? ", GNOME's button keys" : "");
                QTest::newRow(qPrintable(name)) << container << key << gnome;
            }
        }
    }
}

void GroupBoxKeysTest::enterInAFieldPressesTheDefaultButton()
{
    QFETCH(QString, container);
    QFETCH(int, key);
    QFETCH(bool, gnomeButtonKeys);
    if (gnomeButtonKeys) {
        useGnomeButtonKeys();
    }
    Form form(container);
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    form.field->setFocus();
    const bool checked = form.box && form.box->isChecked();
    QSignalSpy clicks(form.submit, &QPushButton::clicked);

    QTest::keyClick(form.field, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QCOMPARE(clicks.count(), 1);
    if (form.box) {
        QCOMPARE(form.box->isChecked(), checked);
    }
}

void GroupBoxKeysTest::aGroupBoxWithTheFocusTogglesWithSpace()
{
    Form form(QStringLiteral("checkable group box"));
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    form.box->setFocus();
    QVERIFY(form.box->isChecked());

    QTest::keyClick(form.box, Qt::Key_Space);

    QVERIFY(!form.box->isChecked());
}

QTEST_MAIN(GroupBoxKeysTest)
#include "tst_GroupBoxKeys.moc"
