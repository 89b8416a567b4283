// kesh-benchmark: prints how fast the account view plug-in loads, first shows its login dialog and runs a
// register-and-deregister round, each against the floor of the same forms on bare dialogs, in time and in
// instructions, and how its memory behaves over many rounds. `--quick` runs a few rounds only, to see that it
// works; `--processor-time` times the thread's processor time instead of the wall clock. The instructions are
// counted by a second run of the program under callgrind, with `--count-instructions`.

#include "Benchmark.h"
#include "CountedRun.h"
#include "DialogFont.h"
#include "Report.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

namespace {

QtMessageHandler standardMessageHandler = nullptr;

// The offscreen platform warns each time a dialog fixes its size, where a desktop's platform passes the size
// on to the window system; the printing would be timed as the plug-in's own.
void dropOffscreenSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints()"))) {
        standardMessageHandler(type, context, message);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    standardMessageHandler = qInstallMessageHandler(dropOffscreenSizeHintWarnings);
    QApplication application(argc, argv);
    // The player shows its dialogs in its own font, for which the forms are laid out.
    ModalDriver::useDialogFont();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Figures of the account view plug-in's speed and memory."));
    parser.addHelpOption();
    const QCommandLineOption quick(QStringLiteral("quick"),
                                   QStringLiteral("A few rounds only, as a smoke check."));
    parser.addOption(quick);
    const QCommandLineOption processorTime(
        QStringLiteral("processor-time"),
        QStringLiteral("Times the processor time of the benchmark's thread instead of the wall clock, for a "
                       "machine shared with other work."));
    parser.addOption(processorTime);

    const QCommandLineOption countInstructions(
        QStringLiteral("count-instructions"),
        QStringLiteral(
            "Counts instructions instead of timing, running under callgrind, whose output file is in "
            "<folder>; prints the medians for the run that started this one."),
        QStringLiteral("folder"));
    parser.addOption(countInstructions);
    parser.process(application);

    if (parser.isSet(countInstructions)) {
        Benchmark counting(CountedRun::rounds(parser.isSet(quick)),
                           Meter(Meter::Instructions, parser.value(countInstructions)));
        if (!Meter::canCountInstructions() || !counting.run()) {
            return 1;
        }
        QTextStream(stdout) << CountedRun::reportLine(counting.medians()) << '\n';
        return 0;
    }
    const Benchmark::Rounds rounds =
        parser.isSet(quick) ? Benchmark::Rounds{2, 5, 5, 30} : Benchmark::Rounds{10, 201, 201, 1000};
    Benchmark timing(rounds, Meter(parser.isSet(processorTime) ? Meter::ProcessorTime : Meter::WallClock));
    if (!timing.run()) {
        return 1;
    }
    const CountedRun counted(parser.isSet(quick));
    const Benchmark::Rounds countedRounds = CountedRun::rounds(parser.isSet(quick));
    Report(timing, counted)
        .print(
            QStringLiteral("kesh-benchmark: Qt %1 on the %2 platform. Medians of %3 load, %4 first-showing "
                           "and %5 flow rounds in %6; of %7, %8 and %9 under callgrind in instructions.")
                .arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName(),
                     QString::number(rounds.load), QString::number(rounds.firstShowing),
                     QString::number(rounds.flows - Benchmark::MemoryBaselineRound),
                     parser.isSet(processorTime) ? QStringLiteral("the thread's processor time")
                                                 : QStringLiteral("wall-clock time"),
                     QString::number(countedRounds.load), QString::number(countedRounds.firstShowing),
                     QString::number(countedRounds.flows - Benchmark::MemoryBaselineRound)));
    return 0;
}
