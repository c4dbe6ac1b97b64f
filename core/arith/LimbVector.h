// LimbVector: the limb array of a BigInt, with room for a few limbs inside
// the object itself, so that the small values a matrix mostly holds (up to
// 36 decimal digits) are made, copied and destroyed without touching the
// heap. Longer numbers move their limbs to the heap; moving a LimbVector
// hands over its heap block.
//
// It offers the part of std::vector's interface that the arithmetic uses:
// contiguous limbs, size changes at the end, comparison and iteration.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>

class LimbVector {
public:
    using value_type = std::uint32_t;
    using size_type = std::size_t;
    using iterator = std::uint32_t*;
    using const_iterator = const std::uint32_t*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    // The limbs kept inside the object.
    static constexpr std::uint32_t kInline = 4;

    LimbVector() noexcept {}
    explicit LimbVector(std::size_t n, std::uint32_t value = 0) { assign(n, value); }
    LimbVector(std::initializer_list<std::uint32_t> limbs) { assign(limbs.begin(), limbs.end()); }
    template <class It> LimbVector(It first, It last) { assign(first, last); }
    LimbVector(const LimbVector& other) { assign(other.begin(), other.end()); }
    LimbVector(LimbVector&& other) noexcept { TakeFrom(other); }
    ~LimbVector() { Release(); }

    LimbVector& operator=(const LimbVector& other) {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    LimbVector& operator=(LimbVector&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }

    std::uint32_t* data() noexcept { return OnHeap() ? m_heap : m_local; }
    const std::uint32_t* data() const noexcept { return OnHeap() ? m_heap : m_local; }
    std::size_t size() const noexcept { return m_size; }
    std::size_t capacity() const noexcept { return m_capacity; }
    bool empty() const noexcept { return m_size == 0; }

    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + m_size; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + m_size; }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    std::uint32_t& operator[](std::size_t i) noexcept { return data()[i]; }
    std::uint32_t operator[](std::size_t i) const noexcept { return data()[i]; }
    std::uint32_t& front() noexcept { return data()[0]; }
    std::uint32_t front() const noexcept { return data()[0]; }
    std::uint32_t& back() noexcept { return data()[m_size - 1]; }
    std::uint32_t back() const noexcept { return data()[m_size - 1]; }

    void reserve(std::size_t n) {
        if (n > m_capacity)
            Grow(n);
    }
    // New limbs are set to `value`; existing ones are kept.
    void resize(std::size_t n, std::uint32_t value = 0) {
        reserve(n);
        std::uint32_t* p = data();
        for (std::size_t i = m_size; i < n; ++i)
            p[i] = value;
        m_size = static_cast<std::uint32_t>(n);
    }
    void assign(std::size_t n, std::uint32_t value) {
        m_size = 0;
        resize(n, value);
    }
    template <class It> void assign(It first, It last) {
        const auto n = static_cast<std::size_t>(std::distance(first, last));
        m_size = 0;
        reserve(n);
        std::uint32_t* p = data();
        for (; first != last; ++first)
            *p++ = static_cast<std::uint32_t>(*first);
        m_size = static_cast<std::uint32_t>(n);
    }
    void clear() noexcept { m_size = 0; }
    void push_back(std::uint32_t v) {
        if (m_size == m_capacity)
            Grow(2 * std::size_t(m_capacity));
        data()[m_size++] = v;
    }
    void pop_back() noexcept { --m_size; }
    // Inserts n copies of value before pos.
    iterator insert(const_iterator pos, std::size_t n, std::uint32_t value) {
        const auto at = static_cast<std::size_t>(pos - begin());
        const std::size_t old = m_size;
        resize(old + n);
        std::uint32_t* p = data();
        for (std::size_t i = old; i-- > at;)
            p[i + n] = p[i];
        for (std::size_t i = at; i < at + n; ++i)
            p[i] = value;
        return p + at;
    }
    void swap(LimbVector& other) noexcept {
        LimbVector t(std::move(other));
        other = std::move(*this);
        *this = std::move(t);
    }

    friend bool operator==(const LimbVector& a, const LimbVector& b) noexcept {
        return a.m_size == b.m_size && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    bool OnHeap() const noexcept { return m_capacity > kInline; }

    // Kept out of line: growth is rare, and the callers stay small.
    [[gnu::noinline]] void Grow(std::size_t n) {
        n = std::max<std::size_t>(n, 2 * std::size_t(m_capacity));
        auto* block = new std::uint32_t[n];
        const std::uint32_t* old = data();
        for (std::size_t i = 0; i < m_size; ++i)
            block[i] = old[i];
        Release();
        m_heap = block;
        m_capacity = static_cast<std::uint32_t>(n);
    }
    void Release() noexcept {
        if (OnHeap())
            delete[] m_heap;
        m_capacity = kInline;
    }
    // Takes other's limbs, leaving it empty and inline.
    void TakeFrom(LimbVector& other) noexcept {
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        if (other.OnHeap())
            m_heap = other.m_heap;
        else
            std::memcpy(m_local, other.m_local, sizeof m_local);
        other.m_size = 0;
        other.m_capacity = kInline;
    }

    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInline;
    union {
        std::uint32_t m_local[kInline] = {};
        std::uint32_t* m_heap;
    };
};
