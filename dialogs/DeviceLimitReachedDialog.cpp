/*
 * Shows the given text in the registered player limit form and blocks in exec until the dialog
 * closes.
 */
#include "DeviceLimitReachedDialog.h"

#include "DialogHelpers.h"
#include "Equip.h"

namespace OrbelPlayerX {

DeviceLimitReachedDialog::DeviceLimitReachedDialog()
{
    m_ui.setupUi(this);
    equip(this);
}

void DeviceLimitReachedDialog::showModal(const QString& text)
{
    m_ui.AccountEmail->setText(text);
    // Follows the new text, whose length can change the size needed.
    fitAndFixSize(this);
    setWindowTitle(QObject::tr("Registered Player Limit Reached"));
    exec();
}

} // namespace OrbelPlayerX
