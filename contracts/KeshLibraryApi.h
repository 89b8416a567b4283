/*
 * Classes marked KESH_LIBRARY_API are exported while the library itself builds, and imported
 * elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(KESH_LIBRARY_BUILD)
#define KESH_LIBRARY_API Q_DECL_EXPORT
#else
#define KESH_LIBRARY_API Q_DECL_IMPORT
#endif
