#pragma once
// The four commands that print one side of the current student's blank —
// Preview front, Print front, Preview back, Print back — chosen by the
// document code. Every family registers the fill routine of each side under
// its codes; the table of codes, print words and refused backs is here.
//
// A command saves the positions of the students and classes cursors and puts
// them back on every path; Print holds the UI scale at 100 while it runs. Then:
// the fill creates the layout and lists the missing data; a non-empty list is
// asked about; Print asks to confirm naming the student and prints on the
// default printer without a dialog; Preview shows the pages over the scanned
// blank. The windows and message boxes are reached through seams, so that the
// main window can wire the real ones and a test can script them.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/report/layout.h"
#include "platform/report/prepare.h"

namespace vel::data {
class DataSet;
}

namespace vel::printing {

// Message boxes. An empty caption lets the box module use its own for the kind.
struct Messages {
    std::function<bool(const QString& caption, const QString& text)> confirm;  // Yes: true
    std::function<void(const QString& text)> inform;
};

// Where prepared pages go.
struct Output {
    std::function<void(const report::PreparedReport&)> preview;  // modal, returns when closed
    std::function<void(const report::PreparedReport&)> print;    // default printer, no dialog
};
// The real windows: the preview with the blank pictures of the installation
// root (a print or save that fails in it is told through inform), and the
// default printer.
Output standardOutput(const Messages& messages = {});

// What a fill routine leaves: its layout, filled, with the cursors it reads,
// and the missing-fields list.
struct FillResult {
    std::unique_ptr<report::Layout> layout;
    report::Bindings bindings;
    QString missing;
};
using FillRoutine = std::function<FillResult()>;

enum class Side { Front, Back };

// One row of the table: the codes that share it, the word of each side's print
// confirmation ("DIPLOMA", "ATESTAT", "CERTIFICAT"), and, for a document
// printed on one side only, the text that refuses its back.
struct DocumentRow {
    QStringList codes;
    QString frontWord;
    QString backWord;
    QString backRefusal;
};

class PrintRegistry {
public:
    // Holds every document of the table, none with a fill routine yet.
    PrintRegistry();

    // A side's fill routine, for every code of the row that holds the code.
    // Throws for a code not in the table, or a back side that is refused.
    void setFill(const QString& code, Side side, FillRoutine fill);
    // A sheet printed straight from its data, without the missing-data
    // question or the print confirmation (the trade sheet of "mes"): front only.
    void setDirect(const QString& code, FillRoutine fill);

    const DocumentRow* row(const QString& code) const;  // exact, case-sensitive
    FillRoutine fill(const QString& code, Side side) const;
    bool isDirect(const QString& code) const;
    static const QList<DocumentRow>& table();

private:
    struct Entry {
        int row = -1;
        FillRoutine front, back;
        bool direct = false;
    };
    QHash<QString, std::shared_ptr<Entry>> byCode_;
    QList<DocumentRow> rows_;
};

// The registry the program's families register into.
PrintRegistry& printRegistry();

// What a command works on.
struct PrintContext {
    std::function<QString()> documentCode;  // cod_document
    data::DataSet* students = nullptr;      // t_elevi: its "Nume elev" is named in the print confirmation
    data::DataSet* classes = nullptr;       // t_clase
    int* uiScale = nullptr;                 // procent_scalare: 100 while a Print runs
    Messages messages;
    Output output;
};

void previewFront(const PrintRegistry& registry, const PrintContext& ctx);
void printFront(const PrintRegistry& registry, const PrintContext& ctx);
void previewBack(const PrintRegistry& registry, const PrintContext& ctx);
void printBack(const PrintRegistry& registry, const PrintContext& ctx);

// What the preview proposes to save a student's side as: the document's code
// and side, and the student ("LIC faţă - POPESCU ION", "BAC verso").
QString savedName(const QString& code, Side side, const QString& studentName);

// "Se tipareste DIPLOMA FATA pentru:\n\n" + name + "\n\nContinuati?"
QString printConfirmation(const QString& word, Side side, const QString& studentName);

}  // namespace vel::printing
