/*
 * Orders text by the Romanian alphabet, ignoring the case of its letters, for Qt strings and for
 * an SQLite collation named RO. Each code point gets a weight, from a table built on first use or
 * computed on the spot beyond its end, and compareSeq walks two texts weight by weight. Both entry
 * points share these weights, so program and database sort valid text alike.
 */
#include "collation.h"

#include <QChar>
#include <QString>
#include <array>

#include "sqlite_library.h"

namespace vel::data {

namespace {

// The primary weight decides the order; the secondary only separates texts whose primaries are all
// equal.
struct Weight {
    quint32 primary;
    quint32 secondary;
};

// Primary weights: blanks and signs by code point, then digits, then the
// Romanian alphabet with room for its diacritic letters.
constexpr quint32 kDigitBase = 0x1000;
constexpr quint32 kLetterBase = 0x2000;
constexpr quint32 kOtherBase = 0x100000;

// Four slots per letter make room for the diacritics: a is 0x2000, ă 0x2001, â 0x2002 and b
// 0x2004. A variant above 3 would run into the next letter.
quint32 letterWeight(char32_t base, int variant)
{
    return kLetterBase + (base - U'a') * 4 + variant;
}

// Plain and Romanian letters have one weight for both cases, and the cedilla and comma forms share
// theirs, so texts differing only in these compare as equal.
Weight computeWeight(char32_t c)
{
    switch (c) {
    case 0x0102: case 0x0103: return {letterWeight(U'a', 1), 0};  // Ă ă
    case 0x00C2: case 0x00E2: return {letterWeight(U'a', 2), 0};  // Â â
    case 0x00CE: case 0x00EE: return {letterWeight(U'i', 1), 0};  // Î î
    case 0x015E: case 0x015F:                                     // Ş ş (cedilla)
    case 0x0218: case 0x0219: return {letterWeight(U's', 1), 0};  // Ș ș (comma)
    case 0x0162: case 0x0163:                                     // Ţ ţ
    case 0x021A: case 0x021B: return {letterWeight(U't', 1), 0};  // Ț ț
    default: break;
    }
    if (c >= U'0' && c <= U'9') return {kDigitBase + (c - U'0'), 0};
    if (c < 0x80) {
        char32_t l = (c >= U'A' && c <= U'Z') ? c + 32 : c;
        if (l >= U'a' && l <= U'z') return {letterWeight(l, 0), 0};
        return {c, 0};
    }
    if (c <= 0xFFFF) {
        const QChar qc(static_cast<char16_t>(c));
        if (qc.isLetter()) {
            const QString dec = qc.decomposition();
            if (!dec.isEmpty()) {
                // Other accented Latin letters sort with their base: é gets the primary of e and
                // its own code point as tie-breaker.
                char32_t b = dec.at(0).toLower().unicode();
                if (b >= U'a' && b <= U'z') return {letterWeight(b, 0), c};
            }
            const char32_t l = qc.toLower().unicode();
            return {kOtherBase + l, 0};
        }
    }
    return {kOtherBase + c, 0};
}

struct WeightTable {
    std::array<Weight, 0x250> w;
    WeightTable()
    {
        for (char32_t c = 0; c < w.size(); ++c) w[c] = computeWeight(c);
    }
};

inline Weight weightOf(char32_t c)
{
    static const WeightTable table;
    return c < table.w.size() ? table.w[c] : computeWeight(c);
}

// Reads one code point of UTF-8; malformed bytes stand for themselves.
inline char32_t nextUtf8(const unsigned char*& p, const unsigned char* end)
{
    unsigned char c = *p++;
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : (c & 0x1F);
    if (extra == 0) return c;
    // Ș arrives as C8 98: 0x08 shifted by six bits plus 0x18 gives 0x218. A broken sequence gives
    // 0xFFFD and leaves the offending byte for the next call.
    for (int i = 0; i < extra; ++i) {
        if (p >= end || (*p & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    return cp;
}

inline char32_t nextUtf16(const QChar*& p, const QChar* end)
{
    char16_t c = (p++)->unicode();
    if (QChar::isHighSurrogate(c) && p < end && p->isLowSurrogate())
        return QChar::surrogateToUcs4(c, (p++)->unicode());
    return c;
}

template <typename It, typename Next>
int compareSeq(It pa, It ea, It pb, It eb, Next next)
{
    int tie = 0;
    while (pa < ea && pb < eb) {
        const Weight wa = weightOf(next(pa, ea));
        const Weight wb = weightOf(next(pb, eb));
        if (wa.primary != wb.primary) return wa.primary < wb.primary ? -1 : 1;
        // Only the first accent difference is kept, and a later primary difference or a difference
        // in length overrides it: "réa" sorts before "reb".
        if (!tie && wa.secondary != wb.secondary) tie = wa.secondary < wb.secondary ? -1 : 1;
    }
    if (pa < ea) return 1;
    if (pb < eb) return -1;
    return tie;
}

int sqliteCompare(void*, int na, const void* a, int nb, const void* b)
{
    return compareRoUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

}  // namespace

int compareRo(QStringView a, QStringView b)
{
    return compareSeq(a.data(), a.data() + a.size(), b.data(), b.data() + b.size(), nextUtf16);
}

int compareRoUtf8(const char* a, int na, const char* b, int nb)
{
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    return compareSeq(pa, pa + na, pb, pb + nb, nextUtf8);
}

// SQLite keeps collations per connection, so each one that uses RO needs this call. Indexes built
// with RO store its order and must be rebuilt when the weights change.
void registerRoCollation(sqlite3* db)
{
    sqlite().sqlite3_create_collation(db, "RO", SQLITE_UTF8, nullptr, sqliteCompare);
}

}  // namespace vel::data
