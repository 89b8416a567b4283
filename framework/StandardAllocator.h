#pragma once

#include <cstddef>

namespace Ulvo {

// The framework's allocator. Every framework string made in this library takes its memory from the one
// process-wide instance, so a string is always given back to the allocator it came from.
template <class T>
class StandardAllocator
{
public:
    virtual ~StandardAllocator() = default;

    virtual T* allocate(std::size_t count) { return static_cast<T*>(::operator new(count * sizeof(T))); }
    virtual void deallocate(T* block) { ::operator delete(block); }

    // Created on first use, destroyed when the library is unloaded.
    static StandardAllocator* instance()
    {
        static StandardAllocator processWide;
        return &processWide;
    }
};

} // namespace Ulvo
