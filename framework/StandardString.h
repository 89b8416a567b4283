/*
 * Holds zero-terminated text, with its length, in a block that each string owns alone.
 * Constructors fill the block through assign, and the destructor returns it through the allocator
 * pointer kept beside it. Copying is deep, so changing or destroying one string leaves its copies
 * intact.
 */
#pragma once

#include "StandardAllocator.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace Ulvo {

// The framework's string: null data stands for the empty string; the data always belongs to `allocator`.
class StandardString
{
public:
    StandardString(const char* text = nullptr)
        : allocator(StandardAllocator<char>::instance())
    {
        if (text) {
            assign(text, static_cast<std::int32_t>(std::strlen(text)));
        }
    }

    StandardString(const StandardString& other)
        : allocator(StandardAllocator<char>::instance())
    {
        if (other.data) {
            assign(other.data, other.length);
        }
    }

    StandardString& operator=(const StandardString& other)
    {
        if (this != &other) {
            // The old block leaves with `copy`, together with its allocator. If copying throws,
            // this string is unchanged.
            StandardString copy(other);
            std::swap(data, copy.data);
            std::swap(length, copy.length);
            std::swap(allocator, copy.allocator);
        }
        return *this;
    }

    ~StandardString()
    {
        if (data) {
            allocator->deallocate(data);
        }
    }

    const char* c_str() const { return data ? data : ""; }
    std::int32_t size() const { return length; }
    bool isNull() const { return data == nullptr; }
    std::string toStdString() const
    {
        return data ? std::string(data, static_cast<std::size_t>(length)) : std::string();
    }

    friend bool operator==(const StandardString& left, const StandardString& right)
    {
        // Compares content, so a null string equals one built from "", although isNull tells them
        // apart.
        return left.toStdString() == right.toStdString();
    }
    friend bool operator!=(const StandardString& left, const StandardString& right)
    {
        return !(left == right);
    }

private:
    // Copies the text together with its terminator.
    void assign(const char* text, std::int32_t textLength)
    {
        // "abc" has length 3 and takes 4 bytes; `text` must therefore be readable up to its
        // terminator.
        data = allocator->allocate(static_cast<std::size_t>(textLength) + 1);
        std::memcpy(data, text, static_cast<std::size_t>(textLength) + 1);
        length = textLength;
    }

    char* data = nullptr;
    std::int32_t length = 0;
    StandardAllocator<char>* allocator;
};

} // namespace Ulvo
