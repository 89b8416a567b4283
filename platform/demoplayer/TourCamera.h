#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

class QWidget;

namespace DemoPlayer {

// Saves a picture of each dialog of a tour as the user sees it, numbered in the order they were shown.
// Without a folder it takes no pictures.
class TourCamera
{
public:
    explicit TourCamera(const QString& folder);

    // Creates the folder; false with the reason in `error` when it cannot be made.
    bool prepare(QString* error);
    void take(QWidget* widget, const QString& name);

    // The pictures that could not be written.
    QStringList failures() const { return m_failures; }
    int count() const { return m_count; }

private:
    QString m_folder;
    int m_count = 0;
    QStringList m_failures;
};

} // namespace DemoPlayer
