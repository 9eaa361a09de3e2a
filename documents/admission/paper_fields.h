#pragma once
// What the papers of the admission file read alike: a field of a current
// row, the gendered words of their paragraphs and the secretary who signs.
// A cursor that is closed or stands on no row reads empty (false, 0): the
// papers never open, close or move a table.

#include <QString>

#include "printing/text_helpers.h"

namespace vel::data {
class DataSet;
}
namespace vel::model {
class Tdm;
}

namespace vel::admission::paper {

QString text(data::DataSet& ds, const char* field);
bool flag(data::DataSet& ds, const char* field);
// A stored mark, exact to the hundredth; empty reads 0.
printing::Mark mark(data::DataSet& ds, const char* field);
// In figures and words, ten as the paper writes it: "9,45 (nouă 45%)".
QString markText(data::DataSet& ds, const char* field, printing::Ten ten);

// The words of a paragraph for a boy ("sex" exactly "M") or a girl.
struct Gender {
    QString elevul, nascut, fiul, al, Elevul;
    static Gender of(const QString& sex);
};

// "SECRETAR-ŞEF," and the chief secretary when the school has one (setting
// "secr"), else "SECRETAR," and the secretary.
struct Secretary {
    QString title, name;
    static Secretary of(model::Tdm& dm);
};

// The fourth and fifth characters of a school year "2021-22" after "20": the
// year the school year ends in ("2022").
QString endYear(const QString& schoolYear);

}  // namespace vel::admission::paper
