#pragma once
// The entry form of the tenure certificate of teachers ("def", rows of
// "def"): the teachers of the family by group or by name, the post, the
// specialisation, the start date, the order, the session, the mark in
// figures with its words, the discipline of the body and of the stub, the
// blank's series, number, registration number and date, the issue date,
// the front's print settings and the delivery-list data in the document
// settings record, the exam data imported from a workbook by CNP, and the
// grid export of the family's rows.

#include <QString>
#include <optional>

#include "formbase/document_import.h"
#include "formbase/entry_form.h"

namespace vel::teachers {

forms::EntryFormSpec defSpec();

// The import of columns B to H by the CNP in A: the post, the
// specialisation, the start date, the order, the session, the mark (written
// in words too) and the discipline, the same on the body and the stub.
forms::DocumentImport defImport();
QString defImportInstructions();

class Tdef : public forms::EntryForm {
    Q_OBJECT
public:
    Tdef(model::Tdm& dm, Host host, QWidget* parent = nullptr);
    ~Tdef() override;

    // The mark in figures and words: "9,50 (nouă 50%)" with a no-break space
    // before the hundredths, the whole marks 5 to 10 as "7 (şapte)". Taken at
    // single precision and rounded to the hundredth; nothing for a mark that
    // is not from 0 to 10.
    static std::optional<QString> nota1(double mark);

    // Leaving the numeric mark: "nota" written from it; a mark that is not
    // from 0 to 10 is told and the edit takes the focus again.
    void DBEdit20Exit();
    void Button17Click();  // "Import Excel"

private:
    // What the user typed into the numeric mark since it was last left: the
    // field keeps its value when the text is no mark, the check wants the text.
    std::optional<QString> typedMark_;
};

// The open form, or nullptr.
Tdef* openDef();

}  // namespace vel::teachers
