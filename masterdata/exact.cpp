/*
 * Does fraction arithmetic on 128-bit integers, so that rounding happens only where a caller asks
 * for it. Values enter through fromFloat(), fromStored() or whole numbers, pass through the
 * operators and leave through units(), floor(), ceil(), roundedTo() or Rotunjire(). ratio() brings
 * each computed result to lowest terms with a positive denominator, which the comparisons and
 * rounding helpers rely on. Products and sums go through mul() and add(), which throw a DataError
 * instead of wrapping.
 */
#include "exact.h"

#include <cmath>

#include "platform/data/errors.h"

namespace vel::masterdata {

namespace {

[[noreturn]] void overflow()
{
    throw data::DataError(QStringLiteral("Depăşire de capacitate la calculul statului de funcţii."));
}

// Euclid's algorithm on absolute values. gcd(0, b) is b, which is how ratio() turns every zero
// into 0/1.
Int128 gcd(Int128 a, Int128 b)
{
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const Int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

Int128 mul(Int128 a, Int128 b)
{
    Int128 r;
    if (__builtin_mul_overflow(a, b, &r)) overflow();
    return r;
}

Int128 add(Int128 a, Int128 b)
{
    Int128 r;
    if (__builtin_add_overflow(a, b, &r)) overflow();
    return r;
}

// Floor division for a positive divisor.
Int128 floorDiv(Int128 a, Int128 b)
{
    // C++ division truncates toward zero, so a negative inexact quotient needs one less: -7 / 2
    // gives -3, corrected to -4.
    Int128 q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

Int128 pow10(int n)
{
    Int128 p = 1;
    for (int i = 0; i < n; ++i) p = mul(p, 10);
    return p;
}

// a / b rounded to an integer, halves away from zero (b > 0).
Int128 roundDiv(Int128 a, Int128 b)
{
    const Int128 m = a < 0 ? -a : a;
    // Adds half the divisor in doubled terms to stay in integers: 5 / 2 becomes (10 + 2) / 4 = 3,
    // and -5 / 2 becomes -3.
    const Int128 q = (add(mul(m, 2), b)) / mul(b, 2);
    return a < 0 ? -q : q;
}

}  // namespace

Exact Exact::ratio(Int128 num, Int128 den)
{
    if (den == 0) throw data::DataError(QStringLiteral("Împărţire la zero la calculul statului de funcţii."));
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Int128 g = gcd(num, den);
    Exact e;
    if (g > 1) {
        num /= g;
        den /= g;
    }
    e.num_ = num;
    e.den_ = den;
    return e;
}

Exact Exact::fromFloat(float f)
{
    if (!std::isfinite(f)) overflow();
    if (f == 0.0f) return {};
    int exp = 0;
    const float m = std::frexp(f, &exp);  // f = m · 2^exp, 0,5 ≤ |m| < 1
    // Scaling by 2^24 makes the mantissa whole: 0.75 gives 12582912 / 2^24, which ratio() reduces
    // to 3/4.
    const qint64 mant = qint64(std::ldexp(m, 24));  // exact: 24 bits
    exp -= 24;
    if (exp >= 0) return ratio(mul(mant, Int128(1) << exp), 1);
    // Far below anything the statement holds (a ten-thousandth of a leu).
    if (-exp > 100) return {};
    return ratio(mant, Int128(1) << -exp);
}

Exact Exact::fromStored(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return {};
    // Rounding removes the binary error of the double: 12.3456 comes back as exactly 123456 units.
    return fromUnits(std::llround(d * 10000.0));
}

qint64 Exact::units() const
{
    const Int128 u = roundDiv(mul(num_, 10000), den_);
    if (u > Int128(std::numeric_limits<qint64>::max()) || u < Int128(std::numeric_limits<qint64>::min())) overflow();
    return qint64(u);
}

qint64 Exact::floor() const { return qint64(floorDiv(num_, den_)); }

qint64 Exact::ceil() const { return -qint64(floorDiv(-num_, den_)); }

Exact Exact::roundedTo(int decimals) const
{
    if (decimals >= 0) {
        const Int128 p = pow10(decimals);
        return ratio(roundDiv(mul(num_, p), den_), p);
    }
    const Int128 p = pow10(-decimals);
    // Negative places round the count of tens or hundreds: 1250 at -2 is 12.5 hundreds, so 13,
    // giving 1300.
    return ratio(mul(roundDiv(num_, mul(den_, p)), p), 1);
}

Exact operator+(const Exact& a, const Exact& b)
{
    if (a.den_ == b.den_) return Exact::ratio(add(a.num_, b.num_), a.den_);
    // Uses the least common denominator to keep the products small: 1/6 + 1/4 becomes (2 + 3) /
    // 12.
    const Int128 g = gcd(a.den_, b.den_);
    const Int128 da = a.den_ / g;
    return Exact::ratio(add(mul(a.num_, b.den_ / g), mul(b.num_, da)), mul(da, b.den_));
}

Exact operator-(const Exact& a, const Exact& b) { return a + Exact::ratio(-b.num_, b.den_); }

Exact operator*(const Exact& a, const Exact& b)
{
    // Cross-reduce first so that long chains stay small.
    const Int128 g1 = gcd(a.num_, b.den_);
    const Int128 g2 = gcd(b.num_, a.den_);
    const Int128 d1 = g1 ? g1 : 1, d2 = g2 ? g2 : 1;
    return Exact::ratio(mul(a.num_ / d1, b.num_ / d2), mul(a.den_ / d2, b.den_ / d1));
}

Exact operator/(const Exact& a, const Exact& b)
{
    if (b.num_ == 0) throw data::DataError(QStringLiteral("Împărţire la zero la calculul statului de funcţii."));
    return a * Exact::ratio(b.den_, b.num_);
}

qint64 Rotunjire(double x)
{
    const double f = std::floor(x);
    return qint64(x - f >= 0.5 ? std::ceil(x) : f);
}

// Unlike roundedTo(0), a negative half goes up: -2.5 has floor -3 and fraction 0.5, so the result
// is -2, not -3.
qint64 Rotunjire(const Exact& x)
{
    const qint64 f = x.floor();
    const Exact frac = x - Exact(f);
    return frac * Exact(2) >= Exact(1) ? f + 1 : f;
}

}  // namespace vel::masterdata
