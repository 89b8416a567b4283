#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QDialog;
class Meter;

// Works the dialogs the moment they appear, for the plug-in's dialogs and the bare ones alike. When a dialog
// is shown, the action given for its object name runs from the event loop its exec() started. A dialog
// whose first paint is timed is handed to an action once that paint is done.
class DialogDriver : public QObject
{
public:
    using Action = std::function<void(QDialog*)>;

    DialogDriver();
    ~DialogDriver() override;

    void onShown(const QString& dialogName, Action action)
    {
        m_onShown.insert(dialogName, std::move(action));
    }
    void clear() { m_onShown.clear(); }
    // The next time `dialogName` has been painted, `*reading` gets the reading of `meter`, started before,
    // and `then` runs.
    void readAtFirstPaint(const QString& dialogName, Meter& meter, qint64* reading, Action then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shown(QDialog* dialog);
    void painted(QDialog* dialog);

    QHash<QString, Action> m_onShown;
    QString m_paintedName;
    Meter* m_meter = nullptr;
    qint64* m_reading = nullptr;
    Action m_afterPaint;
};
