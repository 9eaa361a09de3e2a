#pragma once
// What every fill of a pre-printed blank does the same way: scale positions by
// the printer calibration, lift the stub by its offset, make texts bold by the
// side's flag, size them by the font-size settings, move the whole page by the
// print offset (keeping the scanned blank on the paper's corner), and collect
// the required data left empty. Also the texts every blank composes alike: the
// honorific, a school with its locality and county, CNP and fiscal-code boxes.
//
// A fill routine creates its layout, builds a BlankFill on it and places each
// item with the constants of its blank; the caller then asks the missing-data
// question, previews or prints (dispatch.h).

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <span>

#include "platform/report/layout.h"
#include "printing/dispatch.h"

namespace vel::data {
class DataSet;
class Field;
}  // namespace vel::data

namespace vel::printing {

// The printer calibration of the settings record: the printed size of the
// 270 x 190 mm test frame and where its corner came out, in millimetres.
struct Calibration {
    double width = 270, height = 190, left = 0, top = 0;

    // From "Width", "Height", "Left", "Top". A width or height that is not
    // above zero would scale every position to nothing or to infinity: it is
    // refused with a message that says where to set it.
    static Calibration read(data::DataSet& diverse);
    // Only where the frame's corner came out ("Left", "Top"), for a blank
    // whose items print at their own places: the factors stay 1.
    static Calibration corner(data::DataSet& diverse);
    double sx() const { return 270.0 / width; }
    double sy() const { return 190.0 / height; }
};

// The two settings records: "Diverse" and "diversebis". A per-document
// setting lives in one or the other; field() looks in "Diverse" first.
class Settings {
public:
    Settings(data::DataSet* diverse, data::DataSet* diversebis) : diverse_(diverse), bis_(diversebis) {}

    data::Field& field(const QString& name) const;     // throws when neither record has it
    data::Field& bisField(const QString& name) const;  // "diversebis" only
    data::Field& diverseField(const QString& name) const;  // "Diverse" only
    double number(const QString& name) const;          // an empty value is 0
    bool flag(const QString& name) const;
    QString text(const QString& name) const;
    // A font size in whole points; nothing for an empty value or one that is
    // not above zero (the item then keeps its design size instead of
    // disappearing at size 0).
    std::optional<int> fontSize(const QString& name) const;
    std::optional<int> bisFontSize(const QString& name) const;
    std::optional<int> diverseFontSize(const QString& name) const;

    data::DataSet* diverse() const { return diverse_; }
    data::DataSet* diversebis() const { return bis_; }

private:
    data::DataSet* diverse_;
    data::DataSet* bis_;
};

struct MissingCheck;

// The list of required data left empty: lines such as "Elevi : NUME", each
// ending in a line feed, in the order of the fill's checks.
class MissingFields {
public:
    void clear() { text_.clear(); }
    void add(const QString& line) { text_ += line + QLatin1Char('\n'); }
    // Adds the line when the text item is empty (or absent).
    void requireText(const report::Layout& layout, const QString& itemName, const QString& line);
    // requireText for every check of a side's table, in its order.
    void requireAll(const report::Layout& layout, std::span<const MissingCheck> checks);
    const QString& text() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }

private:
    QString text_;
};

// "Urmatoarele campuri lipsesc:", a blank line, the list, a blank line, "Continuati?".
QString missingFieldsQuestion(const QString& list);

// The texts of a filled blank that do not fit their item: a text item of
// fixed size that holds fewer lines than its text needs prints cut short on
// a numbered blank. One line each: the text and the item's name.
QStringList cutTexts(const report::Layout& layout);
// The question asked before a blank is printed or previewed: the missing
// fields as missingFieldsQuestion() asks them, then the texts cut short;
// empty when there is nothing to ask.
QString beforePrintQuestion(const QString& missing, const QStringList& cut);

// One stub and one body label of the same datum.
struct LabelPair {
    QString stub;
    double xs, ys;
    QString body;
    double xd, yd;
};

// A row of one-character boxes: names from a pattern with %1 for the box
// number ("c%1s"), the first box's position, and the pitch added after
// scaling.
struct BoxRow {
    QString pattern;
    int count;
    double x1, y;
    double pitch;
    bool stub;
    // Boxes a blank prints a little further on (bit k - 1 for box k), and by
    // how much (mm, unscaled): a few blanks have wider gaps in a CNP row.
    unsigned nudgedBoxes = 0;
    double nudge = 0;
};

// The fiscal-code boxes of a school: ten boxes, the "RO" prefix label, and the
// bar that strikes through the empty leading boxes (at its own, unscaled
// place; its width shrinks by barTrim pitches at the last empty box). A stub
// bar goes up by the stub offset with the stub's boxes. A bar strikes only
// boxes the code leaves empty and ends short of the first digit, so that it
// never reads as a sign of the code; a code that fills every box has none.
struct FiscalRow {
    BoxRow boxes;
    QString prefix;
    QString bar;
    double barLeft, barTop;
    double barTrim;  // 0.1 on the body, 0.12 on the stub
    // The bar placed by the calibration like the boxes (its width never is).
    bool scaledBar = false;
};


// ---------------------------------------------------------------- placement tables
//
// A fill declares its side as constant tables and runs them with
// BlankFill::place(); in C++ it keeps only what a table cannot say (which
// school, a condition on a datum). For example:
//
//   const Placement labels[] = {
//       {"nume_s", 34, 63, "nume_d", 140, 65, fieldOf("elevi", "Nume elev"),
//        inDiverse("l nume s"), inDiverse("lic_nume_d")},
//       {"dl_s", 16, 63.5, "dl_d", 118.5, 66, composed("onorific")},  // design sizes
//   };
//   const MissingCheck missing[] = {{"nume_s", "Elevi : NUME"}};
//   const SideTable side{labels, {}, {}, missing};
//
//   CaptionSource captions;
//   captions.row("elevi", &dm.t_elevi).text("onorific", honorific(sex, married));
//   fill.place(side, captions, settings);
//   fill.missing().requireAll(layout, side.missing);

// Which settings record holds a setting.
enum class SettingsRecord { Diverse, Bis };

// The font-size setting of one label, or none: the label keeps its design size.
struct SizeSetting {
    const char* field = nullptr;
    SettingsRecord record = SettingsRecord::Diverse;
    constexpr bool isDesign() const { return field == nullptr; }
};
constexpr SizeSetting designSize{};
constexpr SizeSetting inDiverse(const char* field) { return {field, SettingsRecord::Diverse}; }
constexpr SizeSetting inBis(const char* field) { return {field, SettingsRecord::Bis}; }

// Where a caption comes from: a field of the current row of a cursor the fill
// names ("elevi", "Nume elev"), or a text the fill composes, by its key. With
// neither the caption is always empty.
struct Caption {
    const char* row = nullptr;
    const char* name = nullptr;
};
constexpr Caption fieldOf(const char* row, const char* field) { return {row, field}; }
constexpr Caption composed(const char* key) { return {nullptr, key}; }
constexpr Caption alwaysEmpty{};

// One item on the stub and on the body: positions in millimetres on the
// blank, the caption of both labels, their font-size settings, whether the
// side's bold flag applies, and a width for both labels (mm on the blank,
// scaled as X; 0 keeps the design width). A null label name leaves that side
// out (an item printed on one side only); a body caption, when given, is the
// body's instead of the common one (a text split over two stub lines but
// whole on the body).
struct Placement {
    const char* stub;
    double xs, ys;
    const char* body;
    double xd, yd;
    Caption caption;
    SizeSetting stubSize = designSize, bodySize = designSize;
    bool bold = true;
    double width = 0;
    Caption bodyCaption = {};
};

// A datum written one character per box on both sides (the CNP).
struct BoxPlacement {
    BoxRow stub, body;
    Caption caption;
};

// A fiscal code on both sides, with the "RO" flag setting of our school.
struct FiscalPlacement {
    FiscalRow stub, body;
    Caption caption;
    const char* roFlag = "ro";
};

// A required datum: the stub label whose empty caption puts the line in the
// missing-fields list.
struct MissingCheck {
    const char* item;
    const char* line;
};

// Everything a side declares in tables.
struct SideTable {
    std::span<const Placement> labels;
    std::span<const BoxPlacement> boxes;
    std::span<const FiscalPlacement> fiscal;
    std::span<const MissingCheck> missing;
};

// The settings of a page side: its stub offset setting and the fill's own
// addition to it, the print offset, the bold flag, and the page constants (mm).
// A side without a stub offset setting (null) keeps its stub labels where
// they are; a side that is not scaled takes of the calibration only its
// corner, through the page margins.
struct SideSettings {
    const char* stubOffset;
    double stubAddition;
    const char* offsetLeft;
    const char* offsetTop;
    const char* bold;
    double leftConstant, topConstant;
    bool scaled = true;
};

// The rows and composed texts the captions of a table are read from.
class CaptionSource {
public:
    // A cursor whose current row gives fields; a cursor that is missing,
    // closed or empty gives empty captions (a student without a document row).
    CaptionSource& row(const QString& name, data::DataSet* ds);
    CaptionSource& text(const QString& key, const QString& value);
    // A name that is neither given nor a field of its row is an error naming it.
    QString caption(const Caption& c) const;

private:
    QHash<QString, data::DataSet*> rows_;
    QHash<QString, QString> texts_;
};

// The size a SizeSetting gives, or nothing for a design size.
std::optional<int> fontSizeOf(const Settings& settings, const SizeSetting& size);

// The labels of a front's issue date, stub and body: year, month, day.
inline constexpr const char* kIssueDateLabels[] = {"an2_s", "an2_d", "luna_s", "luna_d", "zi_s", "zi_d"};

class BlankFill {
public:
    BlankFill(report::Layout& layout, const Calibration& cal) : layout_(layout), cal_(cal) {}

    report::Layout& layout() { return layout_; }
    const Calibration& calibration() const { return cal_; }
    MissingFields& missing() { return missing_; }

    // The stub offset of this side (decalaj_cotor): lifts every stub label.
    void setStubOffset(double mm) { stubOffset_ = mm; }
    double stubOffset() const { return stubOffset_; }
    // When set, bold is added to every text written from now on; the rest of
    // the design style stays. When clear, the design's own style stays.
    void setBold(bool on) { bold_ = on; }

    // Left = sx X, Top = sy Y; a stub label also goes up by the stub offset.
    report::Item& placeBody(const QString& name, double x, double y);
    report::Item& placeStub(const QString& name, double x, double y);
    // Sets the text, the bold flag and, when given, the font size.
    report::Item& write(const QString& name, const QString& text, std::optional<int> size = {});
    // Places both labels, writes the text into both and sizes each.
    void pair(const LabelPair& p, const QString& text, std::optional<int> stubSize = {},
              std::optional<int> bodySize = {});
    // Box k (from 1): Left = sx X1 + (k - 1) pitch, the row's Top; its text is
    // charAt(k), written from the box's own left and top, as a label sized
    // to its character stands there.
    void boxes(const BoxRow& row, const std::function<QString(int k)>& charAt);
    // Character k of the CNP in box k; a short CNP leaves the rest empty.
    void cnpBoxes(const BoxRow& row, const QString& cnp);
    // The code right-aligned in the ten boxes (a longer one shows its last ten).
    void fiscalCode(const FiscalRow& row, const QString& code, bool roFlag);
    void setEnabled(const QString& name, bool on);
    // A strike-through bar at its own place on the blank, not scaled by the
    // calibration (a printer's scale error is its calibration's to mend); a
    // stub bar goes up by the stub offset like the stub's labels.
    report::Item& placeBar(const QString& name, double x, double y, bool stub);

    // Page margins (constant - calibration + offset) and the scanned blank at
    // minus the margins, so that it stays on the paper's corner.
    void pageOffset(double leftConst, double topConst, double offsetLeft, double offsetTop,
                    const QString& blankName = QStringLiteral("QRImage1"));

    // The stub offset (setting + addition) and the bold flag of the side.
    void beginSide(const SideSettings& side, const Settings& settings);
    // The page offset of the side: its constants and its print offset settings.
    void pageOffset(const SideSettings& side, const Settings& settings);
    // What a front does last: the CNP boxes "c1s" … "c13d" printed unless
    // the student's "cnpdanu" is "NU", the issue-date labels printed as the
    // form asks, the side's page offset, and the table's missing data listed.
    // The labels' texts decide the list, printed or not: a suppressed CNP
    // that is missing is still asked for. Returns the list's text.
    QString finishFront(const SideTable& table, const SideSettings& side, const Settings& settings,
                        const QString& cnpdanu, bool printIssueDate,
                        std::span<const char* const> issueDateLabels = kIssueDateLabels);
    // Every row of the side's tables placed, written and sized: label pairs,
    // then box rows, then fiscal-code rows.
    void place(const SideTable& table, const CaptionSource& captions, const Settings& settings);
    void place(const Placement& row, const QString& caption, const Settings& settings);
    void place(const Placement& row, const QString& stubCaption, const QString& bodyCaption,
               const Settings& settings);

private:
    report::Layout& layout_;
    Calibration cal_;
    MissingFields missing_;
    double stubOffset_ = 0;
    bool bold_ = false;
};

// One side of a blank filled from its design, with the steps every front and
// back takes at its start and end. At the start: the calibration read (an
// unusable one is told), the working text cleared, the design copied into the
// result's layout, and the side begun, its stub offset published for the
// program's other texts. At the end: the side's missing data in the result
// and in the working text.
class SideFill {
public:
    SideFill(data::DataSet& diverse, report::Layout design, const SideSettings& side, const Settings& settings);

    BlankFill& fill() { return fill_; }
    report::Layout& layout() { return *result_.layout; }
    // A front's last steps (BlankFill::finishFront), then the result.
    FillResult finishFront(const SideTable& table, const SideSettings& side, const Settings& settings,
                           const QString& cnpdanu, bool printIssueDate);
    // The result with what the fill found missing.
    FillResult finish();

private:
    FillResult result_;
    BlankFill fill_;
};

// ---------------------------------------------------------------- texts

// The rest of "D…" after the printed letter: "omnului" for "M", otherwise
// "oamnei" when married and "omnişoarei" when not.
QString honorific(const QString& sex, bool married);
// After the printed "absolvent": nothing for "M", "ă" otherwise.
QString graduateEnding(const QString& sex);
// Characters 3 and 4 of a four-digit year (the blank prints "20").
QString twoDigitYear(const QString& year);

// A school named on a document: ours (its name equals our school's) from the
// settings, otherwise the first row of the schools table with that name;
// nothing found leaves every datum empty.
struct School {
    bool found = false;
    bool ours = false;
    QString name, locality, county, localityType, countyType, director, secretary, fiscalCode;
    QString genitive;  // "nume scoala art"; ours: the genitive the settings give
};
// A school by its key in the schools table, 0 naming ours; a key that names
// no row leaves every datum empty.
School findSchoolByCode(qint64 code, const QString& ourSchool, const QString& ourGenitive, const Settings& settings,
                        data::DataSet* schools);
School findSchool(const QString& name, const QString& ourSchool, const Settings& settings, data::DataSet* schools);
// How a document words a school's address. The text is always the name,
// then, when the settings "loca" ask for it, ", " or " " ("virgula_loca"),
// the locality kind when its test holds and the locality; then, when "jud"
// asks for it, ", " or " " ("virgula_jud") and the county, after its kind
// when its test holds and the school is not in Bucharest (which has sectors,
// not a county). The documents differ only in these tests.
struct SchoolTextRules {
    enum class KindTest {
        SchoolHasOne,  // the school's own kind is not empty
        OursHasOne,    // our own kind in the settings is not empty
    };
    KindTest localityKind = KindTest::OursHasOne;
    KindTest countyKind = KindTest::SchoolHasOne;
    // The blank between the locality kind and the locality: always, or only
    // when a kind was written.
    bool blankAlways = true;
    // Whose locality the Bucharest test reads: ours (the settings' "loc
    // scoala") or the school's own.
    bool bucharestByOurLocality = true;
};
QString composeSchoolText(const School& school, const Settings& settings, const SchoolTextRules& rules);
// The name, then the locality and the county as the settings "loca",
// "virgula_loca", "jud", "virgula_jud" and our own types and locality say.
QString schoolText(const School& school, const Settings& settings);
// The school where an examination was organised: the locality kind when the
// school has one, the county kind when our own settings name one, and the
// Bucharest test on the school's own locality.
inline constexpr SchoolTextRules kOrganisingSchoolRules{.localityKind = SchoolTextRules::KindTest::SchoolHasOne,
                                                         .countyKind = SchoolTextRules::KindTest::OursHasOne,
                                                         .blankAlways = true,
                                                         .bucharestByOurLocality = false};
QString organisingSchoolText(const School& school, const Settings& settings);
// As schoolText, with the school's own locality and county kinds: each with
// its blank only when the school has one ("name, locality" or "name, kind
// locality"), whatever our own settings name.
QString schoolTextOwnKinds(const School& school, const Settings& settings);
// True when a locality, in capitals, is Bucharest; both spellings of Ş occur
// in the data.
bool isBucharest(const QString& locality);

// The commission a document row names by "cod comisie": its president and
// secretary, read by key and never from the commissions table's current row.
// No row, no code or a code no commission has: both empty.
struct Commission {
    QString president, secretary;
};
Commission commissionOf(data::DataSet& row, data::DataSet& commissions);

// The trade a student's "cod meserie" names: its name on the document and
// on the stub, read by key from the trades table; none: both empty.
struct Trade {
    QString name, stubName;
};
Trade tradeOf(data::DataSet& student, data::DataSet& trades);

// What the open entry form says of its family's front: the issuing school as
// its list shows it, and whether the issue date prints ("Data eliberării").
struct FrontContext {
    QString issuingSchool;
    bool printIssueDate = true;
};
// The same, from the document row when no form is open: "sc_elib" (or "sc
// elib", as some document tables spell it) and "data" (a cursor without a row
// gives none, unticked).
FrontContext frontContextOfRow(data::DataSet& documentRow);
// Set by a family's entry form while it is open, under the form as its owner;
// an empty function leaves the document row's. A clear by another owner than
// the one set last (an older form closing after a new one opened) is ignored.
void setFrontContextProvider(const QString& code, std::function<FrontContext()> provider,
                             const void* owner = nullptr);
void clearFrontContextProvider(const QString& code, const void* owner);
FrontContext frontContext(const QString& code, data::DataSet& documentRow);

// A field of a cursor's current row, as the fills read them: a cursor that is
// closed or has no row reads empty and false; a field the table lacks throws.
namespace fields {
QString text(data::DataSet& ds, const char* field);
bool flag(data::DataSet& ds, const char* field);
}  // namespace fields

}  // namespace vel::printing
