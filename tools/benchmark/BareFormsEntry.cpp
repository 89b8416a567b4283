#include "BareForms.h"

#include <QCoreApplication>
#include <QDialog>

// The entry point of the forms library: the plug-in's five forms in a library of their own, loaded and
// unloaded as the plug-in is, so that the loader's work on a library with these forms counts in the floor.
// A player's event loop turns while the forms live, as it does while the plug-in's dialogs do: their posted
// events are handled.
extern "C" Q_DECL_EXPORT void buildAndDeleteForms()
{
    const auto forms = BareForms::buildAll();
    QCoreApplication::sendPostedEvents();
}
