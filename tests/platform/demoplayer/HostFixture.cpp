/*
 * Sets up a demo player host on a temporary account file and reads back what a flow did to it.
 * Tests fill the store first, then call start() and settle(), and afterwards look at the menu, the
 * log and the account file. The store opens the same path that the settings hand to the host.
 */
#include "HostFixture.h"

#include "HostTesting.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

HostFixture::HostFixture(const QString& pluginFolder)
    : accountFile(folder.filePath(QStringLiteral("accounts.json")))
    , context(pluginFolder)
    , host(context, log)
    , pages(log)
{
    settings.accountFile = accountFile;
    settings.answerDelayMs = 0;
    settings.releaseTimeoutMs = 5000;
    // A QAction starts out visible, so hiding this one gives the menu its unregistered look before
    // the host starts.
    deregisterItem.setVisible(false);
    if (!store.open(accountFile)) {
        qFatal("cannot create the account file %s", qPrintable(accountFile));
    }
}

HostFixture::HostFixture()
    : HostFixture(HostTesting::pluginFolder())
{}

HostFixture::~HostFixture()
{
    // The menu items and the store are declared after the host and so are destroyed before it;
    // shutting down here happens while they still exist.
    host.shutDown();
}

void HostFixture::addAccount(const QString& email, const QString& password, int maxPlayers, int otherPlayers)
{
    QString problem;
    if (!store.addAccount(email, password, maxPlayers, otherPlayers, &problem)) {
        qFatal("cannot add %s: %s", qPrintable(email), qPrintable(problem));
    }
}

bool HostFixture::start(QString* error)
{
    QString problem;
    const bool started = host.start(settings, menu(), &problem);
    if (error) {
        *error = problem;
    }
    return started;
}

bool HostFixture::settle()
{
    // Without an account view plug-in the count is 0, so the wait runs into its 10-second limit
    // and returns false.
    return QTest::qWaitFor([this] { return accountViewReferences() == 1; }, 10000);
}

QString HostFixture::menuState() const
{
    const auto shown = [](const QAction& item) { return item.isVisible() ? "shown" : "hidden"; };
    return QStringLiteral("register %1, deregister %2")
        .arg(QLatin1String(shown(registerItem)), QLatin1String(shown(deregisterItem)));
}

int HostFixture::accountViewReferences() const
{
    return host.accountViewPlugin() ? host.accountViewPlugin()->referenceCount() : 0;
}

QStringList HostFixture::linesFrom(const QString& source) const
{
    const QString prefix = source + QStringLiteral(": ");
    QStringList lines;
    // Starts at the mark. For the source "services", the line "services: #3 logout" gives "#3
    // logout".
    for (const QString& line : log.lines().mid(firstLine)) {
        if (line.startsWith(prefix)) {
            lines.append(line.mid(prefix.size()));
        }
    }
    return lines;
}

QString HostFixture::registeredEmail()
{
    // The host is given the same account file, so the store is refreshed before it is asked.
    store.refresh();
    return store.registeredEmail();
}

QStringList HostFixture::leftBehind() const
{
    QStringList left;
    for (const QString& library : {HostTesting::servicesLibrary(), HostTesting::accountViewLibrary()}) {
        if (HostTesting::isLoadedBySystem(library)) {
            left.append(library);
        }
    }
    if (context.loadedPlugins.size() != 0) {
        left.append(QStringLiteral("%1 plug-in(s)").arg(context.loadedPlugins.size()));
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        left.append(QStringLiteral("top-level widget \"%1\"").arg(widget->objectName()));
    }
    return left;
}
