#pragma once

#include <QtGlobal>

#include <exception>

namespace OrbelPlayerX {

// Thrown whenever a plug-in, an interface or a signal connection that the plug-in needs cannot be had.
// Exported with its type information so that a host catches it by type across the library boundary.
class Q_DECL_EXPORT CannotInitializeException : public std::exception
{
public:
    const char* what() const noexcept override { return "Failed to initialize constructor."; }
};

} // namespace OrbelPlayerX
