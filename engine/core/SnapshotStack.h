#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

/// Buffers for the copies that nested calls of one function take of a list they walk (a handler may change
/// the list meanwhile): one buffer per depth of nesting, kept from call to call, so a steady call allocates
/// nothing. A deque, so the buffers of outer calls stay where they are while inner ones add more.
template <class T> class SnapshotStack {
public:
    /// A buffer holding a copy of [first, last) for one call; emptied and given back when the lease ends,
    /// however the call ends.
    class Lease {
    public:
        template <class Iterator>
        Lease(SnapshotStack& stack, Iterator first, Iterator last) : _stack(stack), _buffer(stack.Push()) {
            _buffer.assign(first, last);
        }
        ~Lease() {
            _buffer.clear();
            --_stack._depth;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        const std::vector<T>& Items() const { return _buffer; }

    private:
        SnapshotStack& _stack;
        std::vector<T>& _buffer;
    };

private:
    std::vector<T>& Push() {
        if (_depth == _buffers.size()) _buffers.emplace_back();
        return _buffers[_depth++];
    }

    std::deque<std::vector<T>> _buffers;
    size_t _depth = 0;
};

} // namespace engine
