#pragma once

#include <QObject>

class QUrl;

namespace DemoPlayer {

class ActivityLog;

// Stands in for the desktop's web browser while it lives: every http and https address a plug-in opens is
// written to the log instead. The demo machine is offline, and a browser would only hide the flow.
class PageCatcher : public QObject
{
    Q_OBJECT

public:
    explicit PageCatcher(ActivityLog& log);
    ~PageCatcher() override;

public slots:
    void open(const QUrl& url);

private:
    ActivityLog& m_log;
};

} // namespace DemoPlayer
