#pragma once

#include <cstdint>
#include <vector>

namespace Ulvo {

// The framework's singly linked list, as the host's context and plug-in descriptions hold it.
// `last` belongs to the host (it appends through it); the library only walks from `first`.
template <class T>
class StandardList
{
public:
    struct Node
    {
        T element;
        Node* next;
    };

    StandardList() = default;
    StandardList(const StandardList&) = delete;
    StandardList& operator=(const StandardList&) = delete;
    ~StandardList() { clear(); }

    void append(const T& element)
    {
        Node* node = new Node{element, nullptr};
        (last ? last->next : first) = node;
        last = node;
        ++count;
    }

    // Removes the first element equal to `element`; returns whether one was found.
    bool remove(const T& element)
    {
        Node* previous = nullptr;
        for (Node* node = first; node; previous = node, node = node->next) {
            if (node->element == element) {
                (previous ? previous->next : first) = node->next;
                if (last == node) {
                    last = previous;
                }
                delete node;
                --count;
                return true;
            }
        }
        return false;
    }

    void clear()
    {
        while (first) {
            Node* next = first->next;
            delete first;
            first = next;
        }
        last = nullptr;
        count = 0;
    }

    std::int32_t size() const { return count; }
    const Node* head() const { return first; }

    // Element `index`, reached by walking `index` links from the first node.
    const T& at(std::int32_t index) const
    {
        const Node* node = first;
        for (std::int32_t step = 0; step < index; ++step) {
            node = node->next;
        }
        return node->element;
    }

    std::vector<T> toVector() const
    {
        std::vector<T> elements;
        elements.reserve(static_cast<std::size_t>(count));
        for (std::int32_t index = 0; index < count; ++index) {
            elements.push_back(at(index));
        }
        return elements;
    }

private:
    Node* first = nullptr;
    Node* last = nullptr;
    std::int32_t count = 0;
};

} // namespace Ulvo
