#pragma once
// Text comparison as the user's language orders texts, without regard to case: sorting by a
// column, the column filter, look-up lists and the string list's IndexOf all agree on which
// texts are equal. The language follows the format settings (German or English).

#include "vantrel_export.h"

#include <QtCore/QCollator>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <set>

namespace vantrel {

/// -1, 0 or 1 as a comes before, equals or follows b; case is ignored, accents are not.
VANTREL_EXPORT int CompareText(const QString& a, const QString& b);
/// Whether CompareText finds the texts equal.
VANTREL_EXPORT bool SameText(const QString& a, const QString& b);

/// A set of texts in which texts equal by CompareText count as one. A text seen before costs a
/// hash probe, a new one a collation key and a search among the keys, so filling it with n texts
/// costs O(n log n), not the n × n comparisons of a list searched from the front.
class VANTREL_EXPORT TTextSet {
public:
    TTextSet();
    ~TTextSet();
    TTextSet(const TTextSet&) = delete;
    TTextSet& operator=(const TTextSet&) = delete;

    /// Adds the text unless an equal one is in the set; true when it was added.
    bool Add(const QString& AText);
    bool Contains(const QString& AText) const;
    /// The number of distinct texts.
    int Count() const { return static_cast<int>(m_keys.size()); }
    bool IsEmpty() const { return m_keys.empty(); }

private:
    struct KeyLess {
        bool operator()(const QCollatorSortKey& a, const QCollatorSortKey& b) const { return a.compare(b) < 0; }
    };
    const QCollator& m_collator;
    std::set<QCollatorSortKey, KeyLess> m_keys;
    /// Texts known to have their equal in the set, exactly as spelt (a member stays one).
    mutable QSet<QString> m_members;
    /// Texts known to have no equal in the set; forgotten whenever a text is added.
    mutable QSet<QString> m_misses;
};

} // namespace vantrel
