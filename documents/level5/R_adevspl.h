#pragma once
// The two attestations of the level-5 certificates, printed on plain A4 until
// the certificate is issued: the attestation of completed studies
// (Tadevspl2, tab "Adev. 1") and the attestation that the level-5 exam was
// passed (Tadevspl3, tab "Adev. 2").
//
// They read the current rows only (the student, his row of "form", his
// class's trade, the schools and the two settings records). No calibration,
// offset, bold flag or missing-fields list applies; the entry form previews
// them, and the preview prints them or saves them as PDF.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::level5 {

report::Layout Tadevspl2();
report::Layout Tadevspl3();

// The heading school's code in its boxes: the nine SIRUES boxes one
// character each (empty past the code's end), or, for a fiscal code, the
// ten boxes on the same places with the code ending in the last box; of the
// boxes the code leaves empty, the first five are struck through and the
// others show "-".
struct CodeBoxes {
    QString sirues[9];
    QString fiscal[10];
    bool struck[5] = {};
};
CodeBoxes codeBoxes(const QString& code, bool fiscal);

// A mark of the second attestation: "10 (zece)", else two decimals and
// their words, "9,56 (nouă 56%)"; an empty mark is 0,00.
QString splAttestationMark(const QVariant& stored);

printing::FillResult CreareAdevSpl2(model::Tdm& dm, const QString& ourSchool);
printing::FillResult CreareAdevSpl3(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::level5
