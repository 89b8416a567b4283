#pragma once

#include "DeregisterPresenter.h"
#include "DialogAccess.h"
#include "FakeTrovaServices.h"
#include "RegisterPresenter.h"
#include "TestPluginContext.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QSize>
#include <QString>

#include <functional>

namespace KeshTest {

// Both flows of the plug-in, on account services that answer only what a state scripts.
struct Flows
{
    Flows()
        : services(context.addFakeServices())
        , registration(&context)
        , deregistration(&context)
    {}

    TestPluginContext context;
    FakeTrovaServices* services;
    OrbelPlayerX::RegisterPresenter registration;
    OrbelPlayerX::DeregisterPresenter deregistration;
};

// A state a flow shows a dialog in: the flow it belongs to, and what leads there (the services' answers and
// the user's steps) before the dialog `shown` is measured. Where the dialog's form fixes its size, the dialog
// keeps `formSize` while its texts fit and grows only as much as they need.
struct FlowState
{
    // Runs the flow, which shows the dialogs until the script closes them.
    void open(Flows& flows) const;

    bool deregistering = false;
    std::function<void(Flows&, ModalScript&)> reach;
    QString shown;
    QSize formSize;
};

// Every state a flow shows a dialog in, by name.
QList<QPair<QString, FlowState>> flowStates();

} // namespace KeshTest

Q_DECLARE_METATYPE(KeshTest::FlowState)
