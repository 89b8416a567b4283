/*
 * Runs this same program again under valgrind's callgrind and takes its medians from the one
 * prefixed line it prints. The child writes that line with reportLine() and the parent parses it
 * in run(), so the two must agree on the prefix, the blanks and the order of Benchmark::Part. The
 * constructor blocks until the child ends; afterwards either counted() is true or problem() says
 * why not.
 */
#include "CountedRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#if defined(__SANITIZE_ADDRESS__)
#define KESH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESH_SANITIZED 1
#endif
#endif

namespace {

const QString ReportPrefix = QStringLiteral("instructions:");
const int ChildTimeoutMs = 15 * 60 * 1000;

} // namespace

CountedRun::CountedRun(bool quick)
{
    run(quick);
}

Benchmark::Rounds CountedRun::rounds(bool quick)
{
    // Flow rounds must exceed MemoryBaselineRound, 10, as only later ones are sampled: 11 leaves
    // one sample, 15 leaves five.
    return quick ? Benchmark::Rounds{1, 1, 1, 11} : Benchmark::Rounds{2, 5, 5, 15};
}

QString CountedRun::reportLine(const Benchmark::PerPart& medians)
{
    QStringList counts;
    for (const qint64 count : medians) {
        counts << QString::number(count);
    }
    return ReportPrefix + QLatin1Char(' ') + counts.join(QLatin1Char(' '));
}

void CountedRun::run(bool quick)
{
#ifdef KESH_SANITIZED
    Q_UNUSED(quick);
    fail(QStringLiteral("not under a sanitizer, which valgrind cannot run"));
#else
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir dumps;
    if (valgrind.isEmpty() || !dumps.isValid()) {
        fail(valgrind.isEmpty() ? QStringLiteral("valgrind is not installed")
                                : QStringLiteral("no folder for callgrind's counts"));
        return;
    }
    // Collection starts switched off because Meter turns it on around each measured part. The
    // folder is named twice: callgrind dumps its counts there, and the child is told where to read
    // them.
    QStringList arguments{
        QStringLiteral("--tool=callgrind"),
        QStringLiteral("--quiet"),
        QStringLiteral("--collect-atstart=no"),
        QStringLiteral("--callgrind-out-file=%1").arg(dumps.filePath(QStringLiteral("counts"))),
        QCoreApplication::applicationFilePath(),
        QStringLiteral("--count-instructions"),
        dumps.path()};
    if (quick) {
        arguments << QStringLiteral("--quick");
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The toolkit's hashes are seeded at random otherwise, and their lookups would vary from run to run.
    environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    child.setProcessEnvironment(environment);
    child.start(valgrind, arguments);
    // A child that never started also ends up here, as the wait then returns false.
    if (!child.waitForFinished(ChildTimeoutMs) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        child.kill();
        fail(QStringLiteral("the run under callgrind failed: %1")
                 .arg(QString::fromLocal8Bit(child.readAllStandardError()).trimmed()));
        return;
    }
    for (const QString& line :
         QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(ReportPrefix)) {
            const QStringList counts =
                line.mid(ReportPrefix.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int part = 0; part < Benchmark::Parts && part < counts.size(); ++part) {
                m_medians[part] = counts.at(part).toLongLong();
            }
            // A line with too few or too many counts is refused, though medians may already have
            // been filled in from it.
            m_counted = counts.size() == Benchmark::Parts;
        }
    }
    if (!m_counted) {
        fail(QStringLiteral("the run under callgrind reported no counts"));
    }
#endif
}

bool CountedRun::fail(const QString& problem)
{
    m_problem = problem;
    return false;
}
