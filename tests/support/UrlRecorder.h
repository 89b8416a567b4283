#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace KeshTest {

// While it lives, catches every http and https address opened through QDesktopServices, so nothing reaches
// a browser.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder();
    ~UrlRecorder() override;

    QList<QUrl> urls() const { return m_urls; }
    QStringList addresses() const;
    void clear() { m_urls.clear(); }

public slots:
    void open(const QUrl& url);

private:
    QList<QUrl> m_urls;
};

} // namespace KeshTest
