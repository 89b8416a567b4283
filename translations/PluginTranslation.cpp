/*
 * Turns a language option into a catalogue path, loads that catalogue and installs it. The
 * application object must exist first, as it gives the program's folder and owns the translator.
 */
#include "PluginTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace KeshTranslations {

QString pluginTranslationFile(const QString& language)
{
    if (language != QLatin1String("pseudo")) {
        return language;
    }
    // A relative path is resolved from the program's folder, not the working directory.
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KESH_PSEUDO_TRANSLATION)));
}

QString installPluginTranslation(const QString& language)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString file = pluginTranslationFile(language);
    if (!translator->load(file)) {
        delete translator;
        return QStringLiteral("cannot load the translation %1").arg(file);
    }
    // Installing does not copy the translator, so it has to stay alive; its parent, the
    // application, deletes it.
    QCoreApplication::installTranslator(translator);
    return QString();
}

} // namespace KeshTranslations
