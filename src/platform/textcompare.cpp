/*
 * Orders and matches texts with a collator that ignores case, and keeps sets of texts under that
 * same equality. CompareText picks the collator anew on each call, whereas a TTextSet holds the
 * one in force at its construction, so its sort keys stay comparable with each other if the format
 * settings change. In a set the keys decide equality, and two hash sets answer for spellings
 * already met.
 */
#include "platform/textcompare.h"

#include "platform/formatsettings.h"

#include <QtCore/QLocale>

namespace vantrel {

namespace {

// The collator of the format settings' language. Collators are costly to build, so one per
// language is kept for the process (the model runs on the user-interface thread only).
const QCollator& LanguageCollator()
{
    // The decimal separator decides the language: a comma selects German, anything else English.
    const bool german = FormatSettings().DecimalSeparator == QLatin1Char(',');
    static QCollator* germanCollator = nullptr;
    static QCollator* englishCollator = nullptr;
    QCollator*& collator = german ? germanCollator : englishCollator;
    if (!collator) {
        collator = new QCollator(german ? QLocale(QLocale::German, QLocale::Germany)
                                        : QLocale(QLocale::English, QLocale::UnitedStates));
        collator->setCaseSensitivity(Qt::CaseInsensitive);
    }
    return *collator;
}

} // namespace

int CompareText(const QString& a, const QString& b)
{
    const int result = LanguageCollator().compare(a, b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool SameText(const QString& a, const QString& b)
{
    return CompareText(a, b) == 0;
}

// ---------------------------------------------------------------------------------------------

TTextSet::TTextSet() : m_collator(LanguageCollator()) {}

TTextSet::~TTextSet() = default;

bool TTextSet::Add(const QString& AText)
{
    if (m_members.contains(AText))
        return false;
    const bool added = m_keys.insert(m_collator.sortKey(AText)).second;
    // The spelling is noted even when its key was there already, so the next look-up needs no key.
    m_members.insert(AText);
    // A new key may equal a text noted as a miss: after a failed look-up of "ABC", adding "abc"
    // makes it present.
    if (added)
        m_misses.clear();
    return added;
}

bool TTextSet::Contains(const QString& AText) const
{
    if (m_members.contains(AText))
        return true;
    if (m_misses.contains(AText))
        return false;
    const bool found = m_keys.count(m_collator.sortKey(AText)) > 0;
    (found ? m_members : m_misses).insert(AText);
    return found;
}

} // namespace vantrel
