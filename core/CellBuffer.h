#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "CellStorage.h"

// An owning block of cells that grows in place: its room is exactly what was last asked for,
// obtained through CellStorage, so that growing a large block neither copies it nor holds it
// twice. Every call that needs more room returns false when it cannot be had, and changes
// nothing then. Move-only; Assign copies.
template <class Cell>
class CellBuffer {
    static_assert(std::is_trivially_copyable_v<Cell>, "cells are moved as bytes");

public:
    CellBuffer() = default;
    ~CellBuffer() { Release(); }
    CellBuffer(CellBuffer&& other) noexcept { Swap(other); }
    CellBuffer& operator=(CellBuffer&& other) noexcept {
        CellBuffer taken(std::move(other));
        Swap(taken);
        return *this;
    }
    CellBuffer(const CellBuffer&) = delete;
    CellBuffer& operator=(const CellBuffer&) = delete;

    std::size_t Size() const { return m_size; }
    std::size_t Capacity() const { return m_capacity; }
    Cell* Data() { return m_cells; }
    const Cell* Data() const { return m_cells; }
    Cell* begin() { return m_cells; }
    Cell* end() { return m_cells + m_size; }
    const Cell* begin() const { return m_cells; }
    const Cell* end() const { return m_cells + m_size; }
    Cell& operator[](std::size_t at) { return m_cells[at]; }
    const Cell& operator[](std::size_t at) const { return m_cells[at]; }

    // Room for exactly capacity cells, the cells kept; nothing to do when there is that much.
    bool Reserve(std::size_t capacity) {
        if (capacity <= m_capacity) return true;
        if (capacity > SIZE_MAX / sizeof(Cell)) return false;
        void* grown = CellStorage::Reallocate(m_cells, capacity * sizeof(Cell));
        if (!grown) return false;
        m_cells = static_cast<Cell*>(grown);
        m_capacity = capacity;
        return true;
    }

    // count cells, the first ones kept and any new ones set to fill. The room grows to exactly
    // count when it is smaller and stays when it is larger.
    bool Resize(std::size_t count, Cell fill) {
        if (!Reserve(count)) return false;
        if (count > m_size) std::fill(m_cells + m_size, m_cells + count, fill);
        m_size = count;
        return true;
    }

    // The given cells, converted to Cell, in place of these: in the room held when it is enough,
    // else in a fresh block of exactly their size, as the old cells need not move into it.
    template <class From>
    bool Assign(const From* first, std::size_t count) {
        if (count > m_capacity) {
            CellBuffer fresh;
            if (!fresh.Reserve(count)) return false;
            Swap(fresh);
        }
        std::copy(first, first + count, m_cells);
        m_size = count;
        return true;
    }

    // No cells and no room.
    void Release() {
        if (m_cells) CellStorage::Release(m_cells);
        m_cells = nullptr;
        m_size = 0;
        m_capacity = 0;
    }

    void Swap(CellBuffer& other) noexcept {
        std::swap(m_cells, other.m_cells);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    Cell* m_cells = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
