#pragma once
#include <QHashFunctions>
#include <QMetaType>
#include <compare>

// A row of a table: its section and its row within the section.
struct IndexPath {
    int section = 0;
    int row = 0;
    [[nodiscard]] bool isValid() const { return section >= 0 && row >= 0; }
    friend auto operator<=>(const IndexPath &, const IndexPath &) = default;
};

inline size_t qHash(const IndexPath &path, size_t seed = 0) noexcept
{
    return qHashMulti(seed, path.section, path.row);
}

Q_DECLARE_METATYPE(IndexPath)
