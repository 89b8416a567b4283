/*
 * Wraps QLibrary so that each step answers true, or false with the reason kept in problem(). An
 * entry point is valid only between load() and unload().
 */
#include "HostedLibrary.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <dlfcn.h>

HostedLibrary::HostedLibrary(const QString& path, const char* entryPoint)
    : m_library(path)
    , m_entryPoint(entryPoint)
{}

bool HostedLibrary::load()
{
    if (!m_library.load()) {
        return fail(m_library.errorString());
    }
    m_entry = m_library.resolve(m_entryPoint);
    return m_entry ||
           fail(QStringLiteral("%1 has no %2").arg(m_library.fileName(), QLatin1String(m_entryPoint)));
}

bool HostedLibrary::unload()
{
    // The pending destructors may be the library's own code, so they must run while it is still
    // mapped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_entry = nullptr;
    return m_library.unload() || fail(m_library.errorString());
}

bool HostedLibrary::isMapped() const
{
    // RTLD_NOLOAD loads nothing but does take a reference on a library already present, which
    // dlclose gives back.
    void* const handle = dlopen(QFile::encodeName(m_library.fileName()).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle) {
        dlclose(handle);
    }
    return handle != nullptr;
}

bool HostedLibrary::fail(const QString& problem)
{
    m_problem = problem;
    return false;
}
