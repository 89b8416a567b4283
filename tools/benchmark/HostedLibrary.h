#pragma once

#include <QLibrary>
#include <QString>

// A library loaded and unloaded with the system's loader as the player's plug-in host does it, and the one
// function the host looks up in it.
class HostedLibrary
{
public:
    HostedLibrary(const QString& path, const char* entryPoint);
    HostedLibrary(const HostedLibrary&) = delete;
    HostedLibrary& operator=(const HostedLibrary&) = delete;

    // Loads the library and finds its entry point.
    bool load();
    // Runs the deferred deletions first, as a plug-in's dialogs go that way.
    bool unload();
    // Whether the system's loader still has the library mapped.
    bool isMapped() const;

    template <class Function>
    Function entry() const
    {
        return reinterpret_cast<Function>(m_entry);
    }
    QString problem() const { return m_problem; }

private:
    bool fail(const QString& problem);

    QLibrary m_library;
    const char* m_entryPoint;
    QFunctionPointer m_entry = nullptr;
    QString m_problem;
};
