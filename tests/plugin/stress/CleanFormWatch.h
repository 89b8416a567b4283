#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QDialog;

namespace KeshTest {

// Looks at the login and deregister dialogs each time they are shown, before anything else can reach them:
// whatever the previous flow left, a showing starts from the clean form. Login: both inputs and the message
// empty, both buttons enabled. Deregister: the normal form for the account's e-mail (help links and warning
// hidden, the not-my-account link shown, the password field and both buttons enabled, the e-mail field
// holding the e-mail and editable only when there is none) and no message.
//
// The deregister dialog's size is looked at whenever the user could act: in its normal form it is 507 x 321.
// Not at the showing itself: Qt 6's offscreen platform can hand a hidden window's earlier size back to it
// after the size was fixed, and brings it to the fixed size only once it is shown again (a real window
// system does not), so the size when shown says nothing about what the user gets.
class CleanFormWatch : public QObject
{
public:
    CleanFormWatch(QDialog* login, QDialog* deregister, const QString& accountEmail);

    // The first showing that was not clean, or the first wrong size, or an empty string.
    QString violation();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList loginDefects() const;
    QStringList deregisterDefects() const;
    void checkDeregisterSize();

    QDialog* login;
    QDialog* deregister;
    QString accountEmail;
    QString firstUnclean;
};

} // namespace KeshTest
