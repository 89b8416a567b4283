#include "CrashReplayNote.h"
#include "FakeTrovaServices.h"
#include "RequiredDialogFont.h"
#include "StressSequence.h"
#include "UrlRecorder.h"
#include "WarningCatcher.h"

#include <QTest>

#include <algorithm>
#include <cstdint>

namespace {

// KESH_STRESS_SEED is the seed of the first sequence, sequence i plays seed + i; KESH_STRESS_SEQUENCES says
// how many are played.
const char* const seedVariable = "KESH_STRESS_SEED";
const char* const countVariable = "KESH_STRESS_SEQUENCES";
const std::uint32_t defaultSeed = 1;
const std::uint32_t defaultCount = 2000;
// Each row of the test plays at most this many sequences, so that a long run never meets the test library's
// time limit for one test function.
const std::uint32_t sequencesPerRow = 200;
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
    void randomSequences_data();
    void randomSequences();
};

void tst_FlowStress::initTestCase()
{
    KeshTest::registerServiceMetaTypes();
    KeshTest::CrashReplayNote::install();
    // The deregister dialog keeps the size its form gives it at the font the form is laid out for.
    KeshTest::useDialogFont();
}

void tst_FlowStress::randomSequences_data()
{
    QTest::addColumn<std::uint32_t>("firstSeed");
    QTest::addColumn<std::uint32_t>("count");
    std::uint32_t firstSeed = defaultSeed;
    std::uint32_t count = defaultCount;
    if (!readOption(seedVariable, &firstSeed) || !readOption(countVariable, &count)) {
        QFAIL("KESH_STRESS_SEED and KESH_STRESS_SEQUENCES take numbers from 0 to 4294967295");
    }
    for (quint64 played = 0; played < count; played += sequencesPerRow) {
        const auto seed = static_cast<std::uint32_t>(firstSeed + played);
        const auto rowCount = static_cast<std::uint32_t>(std::min<quint64>(sequencesPerRow, count - played));
        QTest::addRow("seeds %u to %u", seed, seed + rowCount - 1) << seed << rowCount;
    }
}

void tst_FlowStress::randomSequences()
{
    QFETCH(std::uint32_t, firstSeed);
    QFETCH(std::uint32_t, count);
    // Nothing reaches a browser.
    KeshTest::UrlRecorder pages;
    KeshTest::WarningCatcher warnings;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t seed = firstSeed + i;
        KeshTest::CrashReplayNote::set(replayNote(seed));
        KeshTest::StressSequence sequence(seed, stepBound);
        QString failure = sequence.run();
        const QStringList warned = warnings.take();
        if (failure.isEmpty() && !warned.isEmpty()) {
            failure = QStringLiteral("the toolkit warned: %1").arg(warned.join(QStringLiteral("; ")));
        }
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
