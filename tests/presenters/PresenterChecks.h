#pragma once

#include "CannotInitializeException.h"
#include "FakeTrovaServices.h"
#include "TestPluginContext.h"

#include <QHash>
#include <QStringList>
#include <QTest>

#include <memory>

namespace KeshTest {

// Checks every presenter test needs: what a presenter takes and gives back while it is built and destroyed.
class PresenterChecks
{
public:
    // The dialogs a presenter may create, with how many of each exist now.
    static QHash<QString, int> dialogCounts();

    // Rows for constructionFails: the ways a host can fail to provide the account services.
    static void servicesFailureData();

    // A presenter built on a context that cannot provide the account services throws
    // CannotInitializeException and keeps nothing: no services reference, no dialog.
    template <class Presenter>
    static void constructionFails(const QString& failure)
    {
        TestPluginContext context;
        FakeTrovaServices* withheld = nullptr;
        if (failure == QLatin1String("services not loadable")) {
            context.addInfo({"com.orbel.playerX.pluginInterface.TrovaServices"});
        } else if (failure == QLatin1String("interface withheld")) {
            withheld = context.addFakeServices();
            withheld->setWithholdInterface(true);
        }
        const QHash<QString, int> before = dialogCounts();
        bool thrown = false;
        try {
            Presenter presenter(&context);
        } catch (const OrbelPlayerX::CannotInitializeException&) {
            thrown = true;
        }
        QVERIFY(thrown);
        flushDeferredDeletions();
        QCOMPARE(dialogCounts(), before);
        if (withheld) {
            QCOMPARE(withheld->referenceCount(), 1);
        }
        if (failure == QLatin1String("services not loadable")) {
            QCOMPARE(context.loadRequests.size(), 1);
        }
    }

    // A presenter loads the account services when they are not loaded yet, and gives back the reference it
    // took when it is destroyed, with its dialogs.
    template <class Presenter>
    static void loadsServicesAndGivesThemBack()
    {
        TestPluginContext context;
        Ulvo::PluginInfo* info = context.addInfo({"com.orbel.playerX.pluginInterface.TrovaServices"});
        FakeTrovaServices* loaded = nullptr;
        context.loader = [&context, &loaded](Ulvo::PluginInfo* described, Ulvo::Plugin** out) {
            loaded = new FakeTrovaServices(&context);
            context.addLoaded(loaded, described);
            *out = loaded;
            return 0;
        };
        const QHash<QString, int> before = dialogCounts();
        auto presenter = std::make_unique<Presenter>(&context);
        QCOMPARE(context.loadRequests, QVector<Ulvo::PluginInfo*>{info});
        QVERIFY(loaded);
        QCOMPARE(loaded->referenceCount(), 1);
        presenter.reset();
        QCOMPARE(context.notifications.size(), 2);
        QCOMPARE(context.notifications.front().kind, QStringLiteral("aboutToBeDeleted"));
        flushDeferredDeletions();
        QCOMPARE(dialogCounts(), before);
    }

    static void flushDeferredDeletions();

    // Where the dialog has put the keyboard focus and the messages a screen reader is told of: "ObjectName:
    // message", with " [selected]" after the name of a line edit whose whole text is selected. The messages
    // are the words of the dialog's shown notifications, joined by " | ".
    static QString focusAndMessages(const QWidget* dialog);

    // While a request is pending, once the event loop has turned as it does for the user: where the focus is,
    // what the dialog's line says and whether the cursor over the dialog is busy: "ObjectName: text, busy
    // cursor" (or ", usual cursor").
    static QString pending(const QWidget* dialog, const QString& line);
};

} // namespace KeshTest
