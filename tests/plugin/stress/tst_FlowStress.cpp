#include "CrashReplayNote.h"
#include "DialogFont.h"
#include "FakeTrovaServices.h"
#include "OffscreenNoiseFilter.h"
#include "StressSequence.h"
#include "UrlRecorder.h"

#include <QTest>

#include <cstdint>

namespace {

// KESH_STRESS_SEED is the seed of the first sequence, sequence i plays seed + i; KESH_STRESS_SEQUENCES says
// how many are played.
const char* const seedVariable = "KESH_STRESS_SEED";
const char* const countVariable = "KESH_STRESS_SEQUENCES";
const std::uint32_t defaultSeed = 1;
const std::uint32_t defaultCount = 2000;
const int stepBound = 25;

bool readOption(const char* variable, std::uint32_t* value)
{
    const QByteArray text = qgetenv(variable);
    if (text.isEmpty()) {
        return true;
    }
    bool valid = false;
    *value = text.toUInt(&valid);
    return valid;
}

QByteArray replayNote(std::uint32_t seed)
{
    return QByteArray("To play this sequence alone: ") + seedVariable + '=' + QByteArray::number(seed) + ' ' +
           countVariable + "=1";
}

} // namespace

// Random sequences of the register and deregister flows, played against the plug-in with its real dialogs and
// the account services stand-in; see StressSequence for a sequence and FlowInvariants and CleanFormWatch for
// what is checked after every step.
class tst_FlowStress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void randomSequences();
};

void tst_FlowStress::initTestCase()
{
    KeshTest::registerServiceMetaTypes();
    KeshTest::CrashReplayNote::install();
    // The deregister dialog keeps the size its form gives it at the font the form is laid out for.
    KeshTest::useDialogFont();
}

void tst_FlowStress::randomSequences()
{
    std::uint32_t firstSeed = defaultSeed;
    std::uint32_t count = defaultCount;
    QVERIFY2(readOption(seedVariable, &firstSeed), "KESH_STRESS_SEED is not a number from 0 to 4294967295");
    QVERIFY2(readOption(countVariable, &count), "KESH_STRESS_SEQUENCES is not a number from 0 to 4294967295");
    // Nothing reaches a browser.
    KeshTest::UrlRecorder pages;
    const KeshTest::OffscreenNoiseFilter quiet;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t seed = firstSeed + i;
        KeshTest::CrashReplayNote::set(replayNote(seed));
        KeshTest::StressSequence sequence(seed, stepBound);
        const QString failure = sequence.run();
        // The steps go with the failure, not in a warning of their own: a long run may use up the test's
        // allowance of warnings.
        if (!failure.isEmpty()) {
            QFAIL(qPrintable(QStringLiteral("%1\n%2\n%3")
                                 .arg(sequence.trace().join(QLatin1Char('\n')), failure,
                                      QString::fromLatin1(replayNote(seed)))));
        }
        pages.clear();
    }
    KeshTest::CrashReplayNote::set(QByteArray());
}

QTEST_MAIN(tst_FlowStress)
#include "tst_FlowStress.moc"
