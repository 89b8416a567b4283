#include "BareForms.h"

#include <QDialog>

// The entry point of the forms library: the plug-in's five forms in a library of their own, loaded and
// unloaded as the plug-in is, so that the loader's work on a library with these forms counts in the floor.
extern "C" Q_DECL_EXPORT void buildAndDeleteForms()
{
    BareForms::buildAll();
}
