#pragma once
// Opening the portfolio of the current student (the main window's
// "Portofoliu", also run by the students form): the four chapters found or
// made, "po" set, the portfolio window shown modally on them.

class QWidget;

namespace vel::model {
class Tdm;
}

namespace vel::port {

enum class DeschiderePortofoliu {
    Inchis,      // the window was shown and closed
    FaraElev,    // no student in the list
    FaraCnp,     // the student has no CNP, or one that cannot name a table
    Refuzat,     // a view-only user and a student without a portfolio
    Esuat,       // a chapter could not be made: told, the window not shown
};

DeschiderePortofoliu Portofoliu1Click(model::Tdm& dm, QWidget* parent = nullptr);

}  // namespace vel::port
