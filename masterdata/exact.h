#pragma once
// Exact arithmetic for the staffing statement. Money and positions are kept
// with four decimals (the Currency columns); a bonus such as "salary × 7 % ×
// hours ÷ 169,33" is computed as an exact fraction and rounded once, when it
// is stored, so that a half really is a half when the statement rounds it.

#include <QVariant>
#include <QtGlobal>

namespace vel::masterdata {

__extension__ typedef __int128 Int128;

class Exact {
public:
    Exact() = default;
    Exact(qint64 whole) : num_(whole) {}  // NOLINT: whole numbers mix freely
    static Exact ratio(Int128 num, Int128 den);
    static Exact fromUnits(qint64 tenThousandths) { return ratio(tenThousandths, 10000); }
    // The exact value of a single-precision number.
    static Exact fromFloat(float f);
    // A stored number (Currency, Integer, Word …): empty counts as 0. Currency
    // values are kept in ten-thousandths, so this gives back exactly what was
    // stored.
    static Exact fromStored(const QVariant& v);

    // Ten-thousandths, halves away from zero: what a Currency column keeps.
    qint64 units() const;
    // The stored form of a Currency column.
    double toStored() const { return double(units()) / 10000.0; }
    long double toLongDouble() const { return static_cast<long double>(num_) / static_cast<long double>(den_); }

    qint64 floor() const;
    qint64 ceil() const;
    // Rounded to `decimals` places (may be negative: tens, hundreds), halves
    // away from zero.
    Exact roundedTo(int decimals) const;
    int sign() const { return num_ > 0 ? 1 : (num_ < 0 ? -1 : 0); }
    bool isZero() const { return num_ == 0; }
    Exact abs() const { return num_ < 0 ? ratio(-num_, den_) : *this; }

    friend Exact operator+(const Exact& a, const Exact& b);
    friend Exact operator-(const Exact& a, const Exact& b);
    friend Exact operator*(const Exact& a, const Exact& b);
    friend Exact operator/(const Exact& a, const Exact& b);
    Exact& operator+=(const Exact& b) { return *this = *this + b; }
    friend bool operator==(const Exact& a, const Exact& b) { return a.num_ == b.num_ && a.den_ == b.den_; }
    friend bool operator<(const Exact& a, const Exact& b) { return (a - b).sign() < 0; }
    friend bool operator>=(const Exact& a, const Exact& b) { return !(a < b); }

    Int128 numerator() const { return num_; }
    Int128 denominator() const { return den_; }

private:
    Int128 num_ = 0;
    Int128 den_ = 1;  // always > 0, fraction reduced
};

// Whole lei, halves upward: ceil(x) when x − floor(x) ≥ 0,5, else floor(x).
qint64 Rotunjire(double x);
qint64 Rotunjire(const Exact& x);

}  // namespace vel::masterdata
