#include "CannotInitializeException.h"
#include "Wiring.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

using OrbelPlayerX::CannotInitializeException;
namespace Wiring = OrbelPlayerX::Wiring;

// Two signals and slots whose signatures need normalizing, as the services' do.
class Peer : public QObject
{
    Q_OBJECT

signals:
    void counted(const int& count);
    void named(const QString& name);

public slots:
    void takeCount(const int& count) { counts << count; }
    void takeName(const QString& name) { names << name; }

public:
    QList<int> counts;
    QStringList names;
};

class tst_Wiring : public QObject
{
    Q_OBJECT

private slots:
    void signaturesKnownByTheirText();
    void refusedConnectionThrows();
};

// A signature is known by what it says, not by where it is kept: one written into the same buffer as another
// before it is connected as itself.
void tst_Wiring::signaturesKnownByTheirText()
{
    Peer peer;
    char signal[64];
    char slot[64];
    std::strcpy(signal, SIGNAL(counted(const int&)));
    std::strcpy(slot, SLOT(takeCount(const int&)));
    QVERIFY(Wiring::connectOrThrow(&peer, signal, &peer, slot));
    std::strcpy(signal, SIGNAL(named(const QString&)));
    std::strcpy(slot, SLOT(takeName(const QString&)));
    QVERIFY(Wiring::connectOrThrow(&peer, signal, &peer, slot));

    emit peer.counted(3);
    emit peer.named(QStringLiteral("jane"));
    QCOMPARE(peer.counts, QList<int>{3});
    QCOMPARE(peer.names, QStringList{QStringLiteral("jane")});
}

void tst_Wiring::refusedConnectionThrows()
{
    Peer peer;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such signal")));
    bool thrown = false;
    try {
        Wiring::connectOrThrow(&peer, SIGNAL(missing()), &peer, SLOT(takeName(QString)));
    } catch (const CannotInitializeException&) {
        thrown = true;
    }
    QVERIFY(thrown);
}

QTEST_GUILESS_MAIN(tst_Wiring)
#include "tst_Wiring.moc"
