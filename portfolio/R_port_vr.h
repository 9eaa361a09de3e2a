#pragma once
// The printed portfolio, in three sections on plain A4 landscape, each a
// layout of its own filled from the open student, the class, the settings
// records and the chapter tables:
//   Tport1_vr  chapter I (identification) and the chapter II table, page "1";
//   Tport2_vr  the chapter III and IV tables, page "2" and a page for the
//              chapter IV rows that do not fit it;
//   Tport3_vr  the chapter V table, chapter VI, the signatures and the notes
//              on one page "3"; Tport31_vr the same on "3-1" and "3-2".
// A fill makes a new layout at every call, puts the chapter cursors it prints
// on their first row and writes nothing. The font sizes and column widths of
// the settings move only the data cells of their tables; an empty one (or one
// not above zero) leaves the design's, so a school that never set them still
// gets every column.

#include <QString>

#include "platform/report/prepare.h"
#include "platform/report/table.h"

namespace vel::model {
class Tdm;
}

namespace vel::port {

// A filled section: its layout with its tables, and the chapter cursors the
// tables read ("cap2" … "cap5").
struct PortfolioSection {
    report::TableLayout layout;
    report::Bindings bindings;

    // The tables laid out over their rows, then the pages.
    report::PreparedReport pagini() const;
};

report::TableLayout Tport1_vr();
report::TableLayout Tport2_vr();
report::TableLayout Tport3_vr();
report::TableLayout Tport31_vr();

// Section 1. A birth date whose day is not a number throws data::DataError
// naming the student: nothing is to be previewed or printed then.
PortfolioSection CrearePort1Vr(model::Tdm& dm);
// Section 2.
PortfolioSection CrearePort2Vr(model::Tdm& dm);
// Section 3 on one page, and on two.
PortfolioSection CrearePort3Vr(model::Tdm& dm);
PortfolioSection CrearePort31Vr(model::Tdm& dm);

// Section 1, 2 or 3; the third on two pages when the settings'
// "porto_doua_pagini" is set.
PortfolioSection buildPortfolio(model::Tdm& dm, int sectiune);

}  // namespace vel::port
