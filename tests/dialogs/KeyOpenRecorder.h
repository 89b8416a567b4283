#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace KeshDialogTest {

// While it lives, catches every address without a scheme opened through QDesktopServices: a link key such as
// "about_vod" that a label opened by itself instead of handing it on.
class KeyOpenRecorder : public QObject
{
    Q_OBJECT

public:
    KeyOpenRecorder();
    ~KeyOpenRecorder() override;

    QList<QUrl> urls() const { return opened; }

public slots:
    void open(const QUrl& url);

private:
    QList<QUrl> opened;
};

} // namespace KeshDialogTest
