#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Sorts `items` by their `uint64_t key` member, ascending and stable, a byte of the key at a time; bytes
/// that are the same in every key (the high bytes of small ids) cost no pass. `scratch` is working space,
/// kept by the caller so a steady sort allocates nothing. Linear in the number of items.
template <class T> void RadixSortByKey(std::vector<T>& items, std::vector<T>& scratch) {
    constexpr int Digits = 8;
    constexpr size_t Buckets = 256;
    // A few items sort faster by insertion than by counting a byte at a time.
    constexpr size_t FewItems = 64;
    if (items.size() <= FewItems) {
        for (size_t i = 1; i < items.size(); ++i) {
            T item = items[i];
            size_t j = i;
            for (; j > 0 && item.key < items[j - 1].key; --j)
                items[j] = items[j - 1];
            items[j] = item;
        }
        return;
    }
    std::array<std::array<uint32_t, Buckets>, Digits> counts{};
    for (const T& item : items) {
        for (int digit = 0; digit < Digits; ++digit)
            ++counts[static_cast<size_t>(digit)][(item.key >> (8 * digit)) & 0xffu];
    }
    scratch.resize(items.size());
    for (int digit = 0; digit < Digits; ++digit) {
        std::array<uint32_t, Buckets>& count = counts[static_cast<size_t>(digit)];
        const uint32_t first = count[(items.front().key >> (8 * digit)) & 0xffu];
        if (first == items.size()) continue; // every key has this byte alike
        uint32_t start = 0;
        for (uint32_t& bucket : count) {
            const uint32_t size = bucket;
            bucket = start;
            start += size;
        }
        for (const T& item : items)
            scratch[count[(item.key >> (8 * digit)) & 0xffu]++] = item;
        items.swap(scratch);
    }
}

} // namespace engine
