#pragma once

#include <QString>

namespace KeshTranslations {

// The compiled catalogue a language option names: "pseudo" for the pseudo-translation built with the
// project (found from the program's folder, in the build tree and in the installed demo alike), anything else
// the path of a compiled catalogue (.qm).
QString pluginTranslationFile(const QString& language);

// Installs the plug-in's texts in `language` (as pluginTranslationFile takes it) into the running
// application, for the programs that show the dialogs without a player. Returns what went wrong, or an
// empty text.
QString installPluginTranslation(const QString& language);

} // namespace KeshTranslations
