#pragma once

#include <QString>

namespace DemoPlayer {

// How the host sets up the stand-in account services, and how patient it is at shut-down.
struct HostSettings
{
    QString accountFile;
    int answerDelayMs = 0;
    bool networkAvailable = true;
    bool deregistrationRefused = false;
    // How long the shut-down waits for a plug-in that still holds references of its own, such as the account
    // view while one of its status queries is unanswered.
    int releaseTimeoutMs = 3000;
};

} // namespace DemoPlayer
