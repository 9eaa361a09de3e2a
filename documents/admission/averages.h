#pragma once
// The national-evaluation and admission averages of a lower-secondary
// student, computed exactly: every mark is read as a whole number of
// ten-thousandths (enough for the average of four yearly averages), every
// intermediate value is a whole count of hundredths or thousandths, and every
// average is truncated, never rounded.
//
//   national-evaluation average  (Romanian + mathematics [+ mother tongue]) / 2 or 3, cut to hundredths
//   admission average            0,8 x that average + 0,2 x the average of grades V-VIII,
//                                each part cut to thousandths, the sum cut to hundredths
//   final admission average      formula "1": (3 APT + MA) / 4, "2": (APT + MA) / 2, both from the
//                                truncated admission average; "3": 0,2 MA + 0,8 APT from the
//                                untruncated one, each part in thousandths; anything else 0

#include <QString>
#include <QtGlobal>

namespace vel::admission {

// A mark or average as the program stores it (a floating-point field) read as
// an exact count of ten-thousandths; an empty field is 0.
qint64 tenThousandths(double v);

struct AverageInputs {
    double rom28 = 0, mat28 = 0, m28 = 0;  // national-evaluation marks
    bool motherTongue = false;             // "m8check": the mother tongue counts
    double med58 = 0;                      // average of grades V to VIII
    bool aptitude = false;                 // "m9check": an aptitude test
    double apt28 = 0;                      // aptitude mark
    QString formula;                       // "m9nume": "1", "2" or "3"
};

struct Averages {
    qint64 med8 = 0;          // hundredths
    qint64 admission = 0;     // "medadmlic", hundredths
    qint64 admissionThousandths = 0;  // the admission average before its cut to hundredths
    bool hasFinal = false;    // the aptitude test is taken: "medfinadmlic" is written
    qint64 final = 0;         // "medfinadmlic", hundredths

    static double value(qint64 hundredths) { return double(hundredths) / 100.0; }
};

Averages computeEnAverage(const AverageInputs& in);

// The marks of the annex tests are stored as they were typed, with no
// floating-point noise: the nearest value of at most four decimals.
double normaliseMark(double v);

}  // namespace vel::admission
