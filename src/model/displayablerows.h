#pragma once
// The rows of the visible-row list that show on screen: visible and not folded away under a
// collapsed parent. The vertical scroll bar counts its positions in these rows, while the top
// row index points into the visible-row list, which also holds folded rows; this index converts
// between the two and answers how many rows fit into a height, each in constant or logarithmic
// time. It is rebuilt in one pass over the list on first use after the list, or a row's height,
// visibility or folding, changed.

#include "vantrel_export.h"

#include <cstdint>
#include <vector>

namespace vantrel {

class TGanttRow;
class TVantrel;

class VANTREL_EXPORT TDisplayableRows {
public:
    explicit TDisplayableRows(const TVantrel* AOwner) : FOwner(AOwner) {}

    /// The list or a row's height, visibility or folding changed.
    void Invalidate() { FValid = false; }
    /// The visible-row list got one row at AIndex; the other rows kept their order.
    void RowInserted(int AIndex);
    /// The visible-row list lost the rows from AFirst on, ACount of them; the others kept their
    /// order.
    void RowsRemoved(int AFirst, int ACount);

    /// Number of displayable rows.
    int Count() const;
    /// Index in the visible-row list of the displayable row at an ordinal; -1 outside 0 .. Count - 1.
    int IndexAt(int AOrdinal) const;
    /// Ordinal of the first displayable row at or after a list index; Count when none follows.
    int OrdinalAtOrAfter(int AIndex) const;
    /// Ordinal of the last displayable row at or before a list index; -1 when none precedes.
    int OrdinalAtOrBefore(int AIndex) const;
    /// Summed heights of the displayable rows with ordinals from AFrom up to, not including, ATo.
    std::int64_t HeightOf(int AFrom, int ATo) const;

    /// The first ordinal from which the rows up to and including ALast fit into AHeight, i.e.
    /// the smallest i with HeightOf(i, ALast + 1) <= AHeight; ALast + 1 when not even ALast fits.
    int FirstFitting(int ALast, std::int64_t AHeight) const;
    /// The first ordinal from AFrom on at which the rows from AFrom, that one included, exceed
    /// AHeight; Count when all of them fit.
    int FirstExceeding(int AFrom, std::int64_t AHeight) const;

private:
    void EnsureValid() const;

    const TVantrel* FOwner;
    mutable bool FValid = false;
    // The list as it was indexed: a list that was replaced or resized is indexed again even
    // when nobody said so.
    mutable const void* FListData = nullptr;
    mutable std::size_t FListSize = 0;
    /// List index of each displayable row, ascending.
    mutable std::vector<int> FIndexOf;
    /// FTop[k]: summed heights of the displayable rows before ordinal k; Count + 1 entries.
    mutable std::vector<std::int64_t> FTop;
};

} // namespace vantrel
