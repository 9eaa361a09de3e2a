#pragma once
// The back of the level-5 professional qualification certificate (document
// codes "c5", "pl", "sm"): the layout Tsplv and its fill CreareSplv. The
// sheet is turned over: the back of the body is on the left (labels ending in
// _s), the back of the stub on the right (ending in _d), so the stub offset
// lifts the _d labels. It prints the exam's school, session and year, the
// tests with their results, the exam's result and the commission.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"
#include "printing/fill.h"
#include "printing/text_helpers.h"

namespace vel::model {
class Tdm;
}

namespace vel::level5 {

report::Layout Tsplv();

const printing::SideSettings& splBackSettings();

// One result as the back prints it: the body's line (and, for the third
// test split over two body lines, its second one) and the stub's two lines;
// a stub whose second line stays empty prints its first one lower, alone.
struct SplResult {
    QString body, body2;
    QString first, second;
    bool oneLine = false;
    bool bodySplit = false;  // the third test's body over two lines
};

// The settings that choose how results print: the exam result's format
// ("verso_cal5": "admis", "media", "admismedia", "admispermedia") and the
// model of the test results ("verso_cal5_probe": "1" … "4"), and the body's
// result size in points, which decides model 3's third test.
struct SplResultSettings {
    QString format, model;
    int bodySize = 11;
};
// The texts of the three tests and of the exam result: a test the row has
// not (no second or third test) gets none; the third test's qualifier and
// points are "rezult_proba3" and "rezult_proba2".
struct SplResults {
    SplResult tests[3];
    SplResult exam;
};
struct SplMarks {
    printing::Mark marks[3] = {printing::Mark::fromHundredths(0), printing::Mark::fromHundredths(0),
                               printing::Mark::fromHundredths(0)};
    printing::Mark average = printing::Mark::fromHundredths(0);
    bool hasTest[3] = {true, false, false};
    QString qualifier3, points3;
};
SplResults splResults(const SplMarks& marks, const SplResultSettings& settings);

// The fill of the data module on the current student; the missing-fields
// list is also left in text_lucru and the stub offset in decalaj_cotor.
// Throws ReportError when the calibration has no size.
printing::FillResult CreareSplv();
printing::FillResult CreareSplv(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::level5
