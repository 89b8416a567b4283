/*
 * Grabs widgets into numbered PNG files and remembers the paths that could not be written.
 */
#include "TourCamera.h"

#include <QPixmap>
#include <QWidget>

namespace DemoPlayer {

TourCamera::TourCamera(const QString& folder)
    : m_folder(folder)
{}

bool TourCamera::prepare(QString* error)
{
    if (m_folder.isEmpty() || QDir().mkpath(m_folder)) {
        return true;
    }
    *error = QStringLiteral("cannot create the picture folder %1").arg(m_folder);
    return false;
}

void TourCamera::take(QWidget* widget, const QString& name)
{
    if (m_folder.isEmpty()) {
        return;
    }
    // Counted before saving, so a failed picture still uses up its number: the third one,
    // "deregister", is always 03-deregister.png.
    ++m_count;
    const QString path =
        QDir(m_folder).filePath(QStringLiteral("%1-%2.png").arg(m_count, 2, 10, QLatin1Char('0')).arg(name));
    if (!widget->grab().save(path)) {
        m_failures.append(path);
    }
}

} // namespace DemoPlayer
