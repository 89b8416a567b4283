/*
 * Finds the middle reading, which a few unusually slow rounds hardly move.
 */
#include "Samples.h"

#include <algorithm>

qint64 Samples::median() const
{
    if (m_values.isEmpty()) {
        return 0;
    }
    // Sorting a copy leaves the readings in the order they were taken.
    QVector<qint64> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    const int middle = sorted.size() / 2;
    // Readings 1, 2, 3, 4 give (2 + 3) / 2 = 2, the half dropped.
    return sorted.size() % 2 == 1 ? sorted.at(middle) : (sorted.at(middle - 1) + sorted.at(middle)) / 2;
}
