#pragma once
// The competence result of the four certificates derived from the exam
// average: the overall level of the two oral-communication certificates,
// the level of the international-language certificate (also its five skill
// levels), and the points and level of the digital certificate.
//
// The average is compared as the decimal its field holds, exactly, with
// bounds written in hundredths and inclusive: 6,99 is in a band, 6,995 is
// between two bands and leaves the result as it was.

#include <QString>
#include <optional>

namespace vel::competences {

enum class Member { Ccl1, Ccl2, Ccl3, Ccd };

// A decimal number as written: mantissa × 10^-scale.
struct Decimal {
    qint64 mantissa = 0;
    int scale = 0;
    // The decimal a stored average holds: the shortest text that reads back
    // as the same number (6.995 stays 6.995, never 6.99499…).
    static Decimal of(double v);
    // "6,995", "7.5", "-3", ""; an empty or unreadable text is 0.
    static Decimal parse(const QString& text);
    // Compared with a number of hundredths.
    int compareHundredths(qint64 hundredths) const;
};

// What the average gives; an empty optional leaves that field as it is.
struct CompetenceResult {
    std::optional<QString> level;   // "nivel1", "nivel2", "nivel" (and "niv1"…"niv5"), "nivel4"
    std::optional<QString> points;  // "puncte" (digital only)
};

CompetenceResult competenceFromAverage(Member m, const Decimal& average);
inline CompetenceResult competenceFromAverage(Member m, double average)
{
    return competenceFromAverage(m, Decimal::of(average));
}

}  // namespace vel::competences
