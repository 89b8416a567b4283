/*
 * Acts as the desktop services' handler for addresses without a scheme from construction to
 * destruction, and keeps them in order.
 */
#include "KeyOpenRecorder.h"

#include <QDesktopServices>

namespace KeshDialogTest {

KeyOpenRecorder::KeyOpenRecorder()
{
    // The slot is called by its name, so renaming `open` means changing this text too.
    QDesktopServices::setUrlHandler(QString(), this, "open");
}

KeyOpenRecorder::~KeyOpenRecorder()
{
    QDesktopServices::unsetUrlHandler(QString());
}

void KeyOpenRecorder::open(const QUrl& url)
{
    opened.append(url);
}

} // namespace KeshDialogTest
