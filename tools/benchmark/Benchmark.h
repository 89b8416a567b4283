#pragma once

#include "DialogDriver.h"
#include "HostedLibrary.h"
#include "PluginHost.h"
#include "Samples.h"
#include "Stopwatch.h"

#include <QTextStream>

#include <array>
#include <functional>

class QDialog;

// Measures the account view plug-in as a player meets it, each figure against a floor that any design of
// the same dialogs pays too: loading and unloading the plug-in, the first showing of its login dialog, and a
// whole register-and-deregister round, with the resident memory as the rounds go on. Prints the medians of
// repeated rounds, measured after a warm-up, with their ratios to their floors.
class Benchmark
{
public:
    struct Rounds
    {
        int warmUp;
        int load;
        int firstShowing;
        // The first ten of these warm up the flows and are the baseline of the memory figure.
        int flows;
    };

    Benchmark(const Rounds& rounds, Stopwatch::Clock clock);

    // False, with the reason printed, when the plug-in could not be hosted or a flow did not end as it
    // should; slow figures are printed, never failed.
    bool run();

private:
    // The parts of a round of the load figures, in the order they are timed.
    enum LoadPart
    {
        Forms,
        FormsLibrary,
        PluginLoad,
        FormsLibraryAlone,
        PluginLibraryAlone,
        PluginFirstObject,
        PluginObject,
        LoadParts
    };
    using LoadRound = std::array<qint64, LoadParts>;

    bool measureLoad();
    bool timeLoadRound(LoadRound* elapsed);
    bool useFormsLibrary();
    bool measureFirstShowing();
    bool measureFlows();
    bool hostObject();
    bool timed(const std::function<bool()>& work, qint64* elapsed);
    qint64 timeFirstShowing(const std::function<void()>& show);
    bool timeRound(qint64* elapsed);
    qint64 timeBareRound(QDialog& login, QDialog& deregister);
    void driveFlows(bool bare);
    void printRatio(const QString& figure, const Samples& measured, const Samples& floor, double target,
                    const QString& floorMeaning);
    void printMemory(int rounds, qint64 resident, qint64 heap);
    bool fail(const QString& problem);

    Rounds m_rounds;
    Stopwatch::Clock m_clock;
    PluginHost m_host;
    HostedLibrary m_formsLibrary;
    DialogDriver m_driver;
    bool m_flowStuck = false;
    QTextStream m_out;
};
