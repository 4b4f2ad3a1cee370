#pragma once
// The range of the page coordinates and sizes an element takes from a stored document (page
// units of 1/100 cm): a value beyond MostStoredPageUnits (about 54 km of paper) comes from a
// damaged file. Within the range, sums and differences of a few of them stay within 32 bits,
// as the extents of the elements compute them.
#include <QtGlobal>
#include <initializer_list>

#include "objectmodel/Quarlo.Streams.h"

inline constexpr qint32 MostStoredPageUnits = 1 << 29;
// A size (a width, a height, a radius) spans two positions: up to twice as much.
inline constexpr qint32 MostStoredPageSize = 2 * MostStoredPageUnits;

// Raises the stream's read error (1631) for a value beyond AMost (MostStoredPageUnits for a
// position, MostStoredPageSize for a size).
inline void CheckLoadedPageUnits(std::initializer_list<qint32> Values, qint32 AMost = MostStoredPageUnits) {
  for (const qint32 v : Values)
    if (v < -AMost || v > AMost) RaiseStreamReadError();
}
