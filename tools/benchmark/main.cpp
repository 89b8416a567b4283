// kesh-benchmark: prints how fast the account view plug-in loads, first shows its login dialog and runs a
// register-and-deregister round, each against the floor of the same forms on bare dialogs, and how its
// memory behaves over many rounds. `--quick` runs a few rounds only, to see that it works; `--processor-time`
// times the thread's processor time instead of the wall clock.

#include "Benchmark.h"

#include <QApplication>
#include <QCommandLineParser>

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
    parser.process(application);

    const Benchmark::Rounds rounds =
        parser.isSet(quick) ? Benchmark::Rounds{2, 5, 5, 30} : Benchmark::Rounds{10, 201, 201, 1000};
    const Stopwatch::Clock clock =
        parser.isSet(processorTime) ? Stopwatch::ThreadProcessorTime : Stopwatch::Wall;
    return Benchmark(rounds, clock).run() ? 0 : 1;
}
