/*
 * Lays the medians of a timed and a counted run out as a text table on standard output, then the
 * memory figures. print() walks a fixed list of rows, and printRow() looks up each row's part and
 * floor in both sets of medians. Without instruction counts the table is still printed, with
 * dashes in those columns. The header, the rows and the memory lines share column widths, which
 * have to change together.
 */
#include "Report.h"

#include "CountedRun.h"

#include <QLocale>

namespace {

QString milliseconds(qint64 nanoseconds)
{
    // Dividing by a double keeps the fraction: 1234567 becomes "1.235 ms".
    return QString::number(nanoseconds / 1e6, 'f', 3) + QStringLiteral(" ms");
}

QString instructions(qint64 count)
{
    // The fixed locale groups digits the same way on every machine: 1234567 becomes "1,234,567".
    return QLocale(QLocale::English).toString(count);
}

QString mebibytes(qint64 bytes)
{
    // The count may be negative, as when memory shrinks between two readings. 1572864 becomes
    // "1.50 MiB".
    return QString::number(bytes / 1048576.0, 'f', 2) + QStringLiteral(" MiB");
}

QString ratio(qint64 measured, qint64 floor)
{
    // A floor of zero gives a dash instead of a division by zero. 2100 against 2000 gives "1.050".
    return floor > 0 ? QString::number(double(measured) / double(floor), 'f', 3) : QStringLiteral("-");
}

} // namespace

// One measurement and what it is held against. `part` and `floor` index the medians, and a target
// of 0 means there is none, which leaves the last column empty.
struct Report::Row
{
    QString figure;
    Benchmark::Part part;
    Benchmark::Part floor;
    double target;
    QString floorMeaning;
};

// Both runs are kept by reference, so they have to outlive the report.
Report::Report(const Benchmark& timed, const CountedRun& counted)
    : m_timed(timed)
    , m_counted(counted)
    , m_out(stdout)
{}

void Report::print(const QString& heading)
{
    m_out << heading << QLatin1Char('\n');
    if (!m_counted.counted()) {
        m_out << QStringLiteral("instructions not counted: %1\n").arg(m_counted.problem());
    }
    // The widths 34, 11, 11, 6, 13, 13 and 6 are those of printRow(), so the headings stand over
    // their columns.
    m_out << QStringLiteral("%1 %2 %3 %4   %5 %6 %7   target\n")
                 .arg(QString().leftJustified(34), QStringLiteral("time").rightJustified(11),
                      QStringLiteral("floor").rightJustified(11), QStringLiteral("ratio").rightJustified(6),
                      QStringLiteral("instructions").rightJustified(13),
                      QStringLiteral("floor").rightJustified(13), QStringLiteral("ratio").rightJustified(6));
    using B = Benchmark;
    // A target bounds the ratio, not the time: 1.10 allows a part 10 percent above its floor. The
    // indented rows have no target and split up or vary the figure above them. Two rows share the
    // floor B::Forms, so they differ only in the plug-in's side.
    const Row rows[] = {
        {QStringLiteral("plug-in load"), B::PluginLoad, B::FormsLibrary, 1.10,
         QStringLiteral(
             "the five forms in a library of their own, loaded, built, deleted and unloaded the same "
             "way, the event loop turning while they live")},
        {QStringLiteral("  loading and unloading alone"), B::PluginLibraryAlone, B::FormsLibraryAlone, 0,
         QStringLiteral("the loader's work on each library, neither of them used")},
        {QStringLiteral("plug-in object's life"), B::PluginObject, B::Forms, 1.05,
         QStringLiteral(
             "the five forms built on bare dialogs, the event loop turning once, then deleted; the "
             "object as a player hosts it, its event loop turning between _getPlugin and release(), "
             "on a library that has hosted one object since it was loaded")},
        {QStringLiteral("  the first object after a load"), B::PluginFirstObject, B::Forms, 0,
         QStringLiteral("the same, the object running the freshly loaded code for the first time")},
        {QStringLiteral("  deleted at once"), B::PluginObjectDeletedAtOnce, B::FormsDeletedAtOnce, 0,
         QStringLiteral("both without the event loop, the widgets' start-up events still queued when they "
                        "are deleted")},
        {QStringLiteral("first showing"), B::FirstShowing, B::BareFirstShowing, 1.05,
         QStringLiteral(
             "the login form on a bare dialog, built with the other four, from exec() to its first "
             "paint")},
        {QStringLiteral("register and deregister round"), B::Round, B::BareRound, 1.5,
         QStringLiteral("bare dialogs with the login and deregister forms, each shown and accepted")},
    };
    for (const Row& row : rows) {
        printRow(row);
    }
    const Benchmark::Memory& memory = m_timed.memory();
    printMemory(QStringLiteral("memory after %1 rounds").arg(memory.baselineRound), memory.baselineResident,
                memory.baselineHeap);
    printMemory(QStringLiteral("memory after %1 rounds").arg(memory.rounds), memory.resident, memory.heap);
    // Growth is the last reading less the baseline, so what was already held at the baseline round
    // does not count: 50.00 MiB rising to 50.50 MiB prints 0.50 MiB. The inner text fills its own
    // %1 and %2 before it becomes the outer %1.
    m_out << QStringLiteral("%1 %2   heap %3 (target: under 1.00 MiB)\n")
                 .arg(QStringLiteral("growth from round %1 to %2")
                          .arg(memory.baselineRound)
                          .arg(memory.rounds)
                          .leftJustified(34),
                      mebibytes(memory.resident - memory.baselineResident).rightJustified(11),
                      mebibytes(memory.heap - memory.baselineHeap));
    // The stream buffers its text, so the flush puts the whole report out before print() returns.
    m_out.flush();
}

void Report::printRow(const Row& row)
{
    const Benchmark::PerPart& time = m_timed.medians();
    const Benchmark::PerPart& count = m_counted.medians();
    const bool counted = m_counted.counted();
    // One arg() call fills all eight places in a single pass, so a percent sign inside an inserted
    // text is not taken for a place to fill. The dashes are padded like numbers to keep the
    // columns aligned.
    m_out << QStringLiteral("%1 %2 %3 %4   %5 %6 %7   %8\n")
                 .arg(row.figure.leftJustified(34), milliseconds(time[row.part]).rightJustified(11),
                      milliseconds(time[row.floor]).rightJustified(11),
                      ratio(time[row.part], time[row.floor]).rightJustified(6),
                      (counted ? instructions(count[row.part]) : QStringLiteral("-")).rightJustified(13),
                      (counted ? instructions(count[row.floor]) : QStringLiteral("-")).rightJustified(13),
                      (counted ? ratio(count[row.part], count[row.floor]) : QStringLiteral("-"))
                          .rightJustified(6),
                      row.target > 0 ? QStringLiteral("<= %1").arg(row.target, 0, 'f', 2) : QString())
          << QStringLiteral("  floor: %1\n").arg(row.floorMeaning);
}

void Report::printMemory(const QString& label, qint64 resident, qint64 heap)
{
    // The label and resident figure use the table's first two widths, so they line up under it.
    m_out << QStringLiteral("%1 %2   heap in use %3\n")
                 .arg(label.leftJustified(34), mebibytes(resident).rightJustified(11), mebibytes(heap));
}
