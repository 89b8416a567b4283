#pragma once

#include <QString>
#include <QVector>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace KeshTest {

// The place of a virtual function in its class's table of virtual functions, read from a pointer to it as
// GCC and Clang encode one (the Itanium C++ ABI): a pointer to a virtual member function holds one more than
// the function's offset in the table, in bytes. -1 for a function that is not virtual. A player built against
// the interfaces calls through these places, so their order is part of the contract.
template <class Member>
int virtualSlot(Member member)
{
    struct Encoded
    {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    };
    static_assert(sizeof(Member) == sizeof(Encoded), "a pointer to member function of the Itanium C++ ABI");
    Encoded encoded;
    std::memcpy(&encoded, &member, sizeof encoded);
    if ((encoded.pointer & 1) == 0) {
        return -1;
    }
    return int((encoded.pointer - 1) / sizeof(void*));
}

using VirtualSlots = QVector<std::pair<const char*, int>>;

// Where the first of `operations` (each named, with its slot) that does not follow the one before it is, the
// first of them following `previous`; an empty text when each is where it belongs.
inline QString misplacedOperation(int previous, const VirtualSlots& operations)
{
    for (const auto& [name, slot] : operations) {
        if (slot != ++previous) {
            return QStringLiteral("%1 is in slot %2, not %3")
                .arg(QLatin1String(name))
                .arg(slot)
                .arg(previous);
        }
    }
    return QString();
}

} // namespace KeshTest
