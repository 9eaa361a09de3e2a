#pragma once
// The exam average of the level-3 qualification certificate ("media"): the
// mean of the counted tests' marks. Test 1 counts while the family's "Nota"
// switch of test 1 is on; tests 2 and 3 while the row ticks the test and its
// switch is on. Each counted mark is taken to the hundredth, cut (9,576 is
// 9,57); the mean is not rounded or cut after the division, the field's two
// decimals show it rounded.
//
// Computed on whole hundredths: a mark's hundredths come from the decimal
// the stored value stands for, so 9,57 counts 957 even where 9.57 x 100
// falls just below 957 in binary.

#include <QString>
#include <array>
#include <optional>

namespace vel::data {
class DataSet;
}

namespace vel::qualification {

struct QualificationMarks {
    std::array<std::optional<double>, 3> marks;  // "nota proba1" … "nota proba3"; empty counts 0
    bool test2 = false, test3 = false;           // the row's "proba2", "proba3"
    std::array<bool, 3> switches{};              // the settings' "Nota" switches of the three tests
};

struct QualificationAverage {
    qint64 sum = 0;  // the counted marks, in hundredths
    int counted = 0;
    // The value "media" takes: sum / counted hundredths (0 when nothing counts).
    double media() const;
    // Rounded to two decimals, half up, with a decimal comma: "9,72".
    QString shown() const;
};

// A stored mark's hundredths, cut: the decimal the value stands for (the
// shortest one that reads back as the same value), not its binary product.
qint64 markHundredths(double mark);

QualificationAverage qualificationAverage(const QualificationMarks& m);

// The level-3 rule, as above.
inline QualificationAverage CalculMedieCal3(const QualificationMarks& m) { return qualificationAverage(m); }

// The marks and ticks of a document row (fields "nota proba1"…, "proba2",
// "proba3") and the switches "<prefix> nota1" … "<prefix> nota3" of the
// document settings record.
QualificationMarks marksOfRow(data::DataSet& row, data::DataSet& settings, const QString& prefix);

// The row's "media" written from its marks; the row must be in edit.
void writeAverage(data::DataSet& row, data::DataSet& settings, const QString& prefix);

}  // namespace vel::qualification
