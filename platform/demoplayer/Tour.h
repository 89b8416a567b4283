#pragma once

#include "AccountStore.h"
#include "ActivityLog.h"
#include "DemoPluginContext.h"
#include "PageCatcher.h"
#include "PlayerHost.h"
#include "PlayerWindow.h"
#include "TourCamera.h"

#include "ModalScript.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <functional>

class QAction;
class QDialog;

namespace DemoPlayer {

// Walks every account flow for real, through the built plug-in libraries, with a fresh account file: it
// chooses the menu items a user would, works each dialog by its object names, and checks how each flow ends
// (the plug-in's signal, the menu, the registration in the account file). Everything that happens is
// printed as a transcript; a picture of every dialog is saved as it is shown.
class Tour
{
    Q_DECLARE_TR_FUNCTIONS(Tour)

public:
    Tour(const QString& pluginFolder, const QString& pictureFolder, int answerDelayMs);

    // The exit code: 0 when every flow ended as expected and nothing was left loaded afterwards.
    int run();

private:
    enum class Answer
    {
        None,
        Accepted,
        Canceled
    };

    struct Flow
    {
        QString title;
        QAction* item;
        std::function<void(ModalDriver::ModalScript&)> steps;
        Answer answer;
        // Where this computer is registered afterwards; empty for nowhere.
        QString registeredTo;
        std::function<void()> before;
    };

    using Action = ModalDriver::ModalScript::Action;
    using Condition = ModalDriver::ModalScript::Condition;

    bool prepare(QString* error);
    QVector<Flow> flows();
    bool walk(int number, const Flow& flow);
    QStringList problemsAfter(const Flow& flow, int firstLine, const ModalDriver::ModalScript& script);
    bool settle(int references);
    QString menuState() const;
    QStringList librariesLeftLoaded() const;
    void seedEarlierRegistration(const QString& email);

    Action logIn(const QString& picture, const QString& email, const QString& password);
    Action shootThen(const QString& picture, std::function<void(QDialog*)> then);
    std::function<void(QDialog*)> press(const char* button);
    void typeInto(QDialog* dialog, const char* input, const QString& text);
    void click(QDialog* dialog, const char* button);
    void followLink(QDialog* dialog, const char* label, const QString& target);
    Condition showsText(const char* label, const QString& text) const;
    Condition isShown(const char* widget) const;
    template <class Widget>
    Widget* child(QDialog* dialog, const char* name);

    QTemporaryDir m_scratch;
    QString m_accountFile;
    int m_answerDelayMs;
    ActivityLog m_log;
    DemoPluginContext m_context;
    PlayerHost m_host;
    PageCatcher m_pages;
    PlayerWindow m_window;
    TourCamera m_camera;
    OrbelPlayerX::AccountStore m_store;
    QStringList m_missingWidgets;
};

} // namespace DemoPlayer
