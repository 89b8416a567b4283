#pragma once

#include "DialogDriver.h"
#include "HostedLibrary.h"
#include "Meter.h"
#include "PluginHost.h"
#include "Samples.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

class QDialog;

// Measures the account view plug-in as a player meets it, each part against a floor that any design of the
// same dialogs pays too: loading and unloading the plug-in, its object's life, the first showing of its login
// dialog, and a whole register-and-deregister round, with the resident memory as the rounds go on. Keeps the
// medians of repeated rounds, measured after a warm-up, in the unit of its meter.
class Benchmark
{
public:
    struct Rounds
    {
        int warmUp;
        int load;
        int firstShowing;
        // The first MemoryBaselineRound of these warm up the flows and are the baseline of the memory figure.
        int flows;
    };
    static const int MemoryBaselineRound = 10;

    // What is measured, each part's floor before the part.
    enum Part
    {
        FormsLibrary,
        PluginLoad,
        FormsLibraryAlone,
        PluginLibraryAlone,
        Forms,
        PluginObject,
        PluginFirstObject,
        FormsDeletedAtOnce,
        PluginObjectDeletedAtOnce,
        BareFirstShowing,
        FirstShowing,
        BareRound,
        Round,
        Parts
    };
    // A value for each part: the readings of one round, or the medians of all.
    using PerPart = std::array<qint64, Parts>;

    struct Memory
    {
        int baselineRound;
        qint64 baselineResident;
        qint64 baselineHeap;
        int rounds;
        qint64 resident;
        qint64 heap;
    };

    Benchmark(const Rounds& rounds, const Meter& meter);

    // False, with the reason printed, when the plug-in could not be hosted or a flow did not end as it
    // should; slow figures are kept, never failed.
    bool run();
    const PerPart& medians() const { return m_medians; }
    const Memory& memory() const { return m_memory; }

private:
    bool measureLoad();
    bool readLoadRound(PerPart* readings);
    bool useFormsLibrary();
    bool measureFirstShowing();
    bool measureFlows();
    bool hostObject(bool asPlayer);
    bool read(const std::function<bool()>& work, qint64* reading);
    qint64 readFirstShowing(const std::function<void()>& show);
    bool readRound(qint64* reading);
    qint64 readBareRound(QDialog& login, QDialog& deregister);
    void keepMedians(const std::vector<Samples>& samples, std::initializer_list<Part> parts);
    void driveFlows(bool bare);
    bool fail(const QString& problem);

    Rounds m_rounds;
    Meter m_meter;
    PluginHost m_host;
    HostedLibrary m_formsLibrary;
    DialogDriver m_driver;
    bool m_flowStuck = false;
    PerPart m_medians{};
    Memory m_memory{};
};
