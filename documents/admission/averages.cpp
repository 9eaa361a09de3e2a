#include "documents/admission/averages.h"

#include <cmath>

namespace vel::admission {

namespace {

// Division rounding toward minus infinity (marks are never negative, but a
// typed negative must not round up).
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

qint64 tenThousandths(double v)
{
    if (!std::isfinite(v)) return 0;
    return qint64(std::llround(v * 10000.0));
}

Averages computeEnAverage(const AverageInputs& in)
{
    Averages r;
    // The marks' sum in ten-thousandths; the average in hundredths is the
    // sum / (100 x count), floored.
    qint64 sum = tenThousandths(in.rom28) + tenThousandths(in.mat28);
    int count = 2;
    if (in.motherTongue) {
        sum += tenThousandths(in.m28);
        count = 3;
    }
    r.med8 = floorDiv(sum, 100 * count);
    // 0,8 x the national-evaluation average in thousandths: 8 x its hundredths.
    const qint64 a = 8 * r.med8;
    // 0,2 x the average of grades V-VIII in thousandths: 200 x it, floored.
    const qint64 b = floorDiv(tenThousandths(in.med58) * 200, 10000);
    const qint64 t = a + b;
    r.admissionThousandths = t;
    r.admission = floorDiv(t, 10);
    if (in.aptitude) {
        r.hasFinal = true;
        const qint64 apt = tenThousandths(in.apt28);
        const qint64 p = floorDiv(apt, 100);  // the aptitude mark in hundredths
        if (in.formula == QLatin1String("1")) r.final = floorDiv(r.admission + 3 * p, 4);
        else if (in.formula == QLatin1String("2")) r.final = floorDiv(r.admission + p, 2);
        else if (in.formula == QLatin1String("3"))
            // 0,2 x T and 0,8 x the aptitude mark, each in thousandths and floored.
            r.final = floorDiv(floorDiv(t, 5) + floorDiv(apt * 800, 10000), 10);
        else r.final = 0;
    }
    return r;
}

double normaliseMark(double v) { return double(tenThousandths(v)) / 10000.0; }

}  // namespace vel::admission
