/*
 * Puts captions on a blank's layout at calibrated positions and gathers what is missing for the
 * question asked before printing. A SideFill owns the layout and drives a BlankFill: beginSide
 * sets the stub offset and bold flag first, the place calls then write labels, boxes and fiscal
 * codes, and a finish call comes last, because the missing-data checks read the texts already
 * written. CaptionSource supplies those texts from datasets or composed strings, and Settings
 * looks up options in two records. The rest finds schools, commissions and trades, composes school
 * names and keeps the providers of front contexts.
 */
#include "fill.h"
#include "template_memos.h"
#include "missing_data.h"

#include <QHash>
#include <cmath>

#include "platform/data/dataset.h"
#include "platform/data/storage.h"
#include "platform/report/errors.h"
#include "platform/report/prepare.h"
#include "platform/report/textmetrics.h"
#include "datamodel/globals.h"

namespace vel::printing {

using report::Item;
using report::ReportError;

Calibration Calibration::read(data::DataSet& diverse)
{
    Calibration c;
    c.width = diverse.fieldByName(QStringLiteral("Width")).asFloat();
    c.height = diverse.fieldByName(QStringLiteral("Height")).asFloat();
    c.left = diverse.fieldByName(QStringLiteral("Left")).asFloat();
    c.top = diverse.fieldByName(QStringLiteral("Top")).asFloat();
    // Written as a negated comparison so that a value that is not a number is refused along with
    // zero and negative ones.
    if (!(c.width > 0) || !(c.height > 0))
        throw ReportError(QStringLiteral(
            "Calibrarea imprimantei nu este completă: LATIME şi INALTIME trebuie să fie mai mari decât zero.\n"
            "Tipăriţi testul din Utilitare > Setare imprimantă şi introduceţi valorile măsurate."));
    return c;
}

// Reads the corner only, for sides that are not scaled. Width and height are neither read nor
// checked, so an incomplete calibration does not stop these sides.
Calibration Calibration::corner(data::DataSet& diverse)
{
    Calibration c;
    c.left = diverse.fieldByName(QStringLiteral("Left")).asFloat();
    c.top = diverse.fieldByName(QStringLiteral("Top")).asFloat();
    return c;
}

// The diverse record is searched first, so a name held by both records resolves there. Use
// bisField where the other record's value is wanted. A name in neither throws.
data::Field& Settings::field(const QString& name) const
{
    if (diverse_)
        if (data::Field* f = diverse_->findField(name)) return *f;
    if (bis_)
        if (data::Field* f = bis_->findField(name)) return *f;
    throw ReportError(QStringLiteral("Setarea „%1” nu există.").arg(name));
}

data::Field& Settings::bisField(const QString& name) const
{
    if (bis_)
        if (data::Field* f = bis_->findField(name)) return *f;
    throw ReportError(QStringLiteral("Setarea „%1” nu există.").arg(name));
}

data::Field& Settings::diverseField(const QString& name) const
{
    if (diverse_)
        if (data::Field* f = diverse_->findField(name)) return *f;
    throw ReportError(QStringLiteral("Setarea „%1” nu există.").arg(name));
}

double Settings::number(const QString& name) const { return field(name).asFloat(); }
bool Settings::flag(const QString& name) const { return field(name).asBoolean(); }
QString Settings::text(const QString& name) const { return field(name).asString(); }

namespace {

// No value means "keep the design's size" to write(). The number is rounded to whole points,
// halves upwards: 10.5 gives 11, while 0.4 gives 0 and so counts as not set.
std::optional<int> sizeOf(data::Field& f)
{
    if (f.isNull()) return std::nullopt;
    const double v = f.asFloat();
    const int points = int(std::lround(v));
    if (points <= 0) return std::nullopt;
    return points;
}

}  // namespace

std::optional<int> Settings::fontSize(const QString& name) const { return sizeOf(field(name)); }
std::optional<int> Settings::bisFontSize(const QString& name) const { return sizeOf(bisField(name)); }
std::optional<int> Settings::diverseFontSize(const QString& name) const { return sizeOf(diverseField(name)); }

// Judges the text as it stands on the layout, so it must run after the writes. An item the layout
// lacks counts as missing, and a text of spaces counts as present.
void MissingFields::requireText(const report::Layout& layout, const QString& itemName, const QString& line)
{
    const Item* it = layout.item(itemName);
    if (!it || it->text.isEmpty()) add(line);
}

// Checks the data and not the layout. A closed or empty dataset and an unknown field all count as
// missing, but an empty text that is not null passes.
void requireValue(MissingFields& list, data::DataSet& row, const QString& field, const QString& line)
{
    const data::Field* f = row.active() && !row.isEmpty() ? row.findField(field) : nullptr;
    if (!f || f->isNull()) list.add(line);
}

void MissingFields::requireAll(const report::Layout& layout, std::span<const MissingCheck> checks)
{
    for (const MissingCheck& c : checks) requireText(layout, QString::fromUtf8(c.item), QString::fromUtf8(c.line));
}

QString missingFieldsQuestion(const QString& list)
{
    return QStringLiteral("Urmatoarele campuri lipsesc:\n\n") + list + QStringLiteral("\nContinuati?");
}

QStringList cutTexts(const report::Layout& layout)
{
    // Named as the page prints them: after the fit rule gave each text its
    // box and size (platform/report/fit.h).
    return report::lostTexts(report::prepare(layout));
}

// An empty result means there is nothing to ask. Missing fields and cut texts are joined into one
// question, so the user answers once.
QString beforePrintQuestion(const QString& missing, const QStringList& cut)
{
    if (cut.isEmpty()) return missing.isEmpty() ? QString() : missingFieldsQuestion(missing);
    QString q;
    if (!missing.isEmpty()) q = QStringLiteral("Urmatoarele campuri lipsesc:\n\n") + missing + QLatin1Char('\n');
    q += QStringLiteral("Următoarele texte nu încap în locul lor pe formular şi se vor tipări trunchiate "
                        "(scurtaţi-le înainte de tipărire):\n\n") +
         cut.join(QLatin1Char('\n')) + QStringLiteral("\n\nContinuati?");
    return q;
}

Item& BlankFill::placeBody(const QString& name, double x, double y)
{
    Item& it = layout_.at(name);
    it.moveTo(cal_.sx() * x, cal_.sy() * y);
    return it;
}

Item& BlankFill::placeStub(const QString& name, double x, double y)
{
    Item& it = layout_.at(name);
    // The stub offset is taken off after scaling and is not scaled itself: with a factor of 1.02,
    // y = 100 and an offset of 5 the item lands at 102 - 5 = 97.
    it.moveTo(cal_.sx() * x, cal_.sy() * y - stubOffset_);
    return it;
}

// Text, weight and size are set before the fit, which has to measure the text as it will print.
// Bold is only ever switched on here, so with the flag off the design's own style stays.
Item& BlankFill::write(const QString& name, const QString& text, std::optional<int> size)
{
    Item& it = layout_.at(name);
    it.text = text;
    if (bold_) it.setBold(true);
    if (size) it.font.size = *size;
    // A wrapped text that hands nothing on (a signatory's long official name,
    // say) keeps to its design height on the blank: where it would lose a
    // line, or grow over what the blank prints below it, or break a word, it
    // shrinks from its size, the design's or the one the school set, a point
    // at a time. A text that fits at that size keeps it; what does not fit
    // even at the smallest is named before printing.
    fitToItem(it);
    return it;
}

void BlankFill::pair(const LabelPair& p, const QString& text, std::optional<int> stubSize,
                     std::optional<int> bodySize)
{
    placeStub(p.stub, p.xs, p.ys);
    placeBody(p.body, p.xd, p.yd);
    write(p.stub, text, stubSize);
    write(p.body, text, bodySize);
}

// Places and writes boxes 1 to count, naming each item by putting its number into the pattern.
// charAt gets the same one-based number and returns an empty text for a box to leave blank.
void BlankFill::boxes(const BoxRow& row, const std::function<QString(int)>& charAt)
{
    const double top = row.stub ? cal_.sy() * row.y - stubOffset_ : cal_.sy() * row.y;
    for (int k = 1; k <= row.count; ++k) {
        const QString name = row.pattern.arg(k);
        Item& it = layout_.at(name);
        // Bit k - 1 stands for box k: a mask of binary 101 nudges boxes 1 and 3.
        const double nudge = (row.nudgedBoxes >> (k - 1)) & 1u ? row.nudge : 0;
        // Only the row's start is scaled; the pitch and the nudge are added as they are. With x1
        // scaled to 101 and a pitch of 5, box 3 starts at 111.
        it.moveTo(cal_.sx() * row.x1 + (k - 1) * row.pitch + nudge, top);
        // The blank's box is printed; its character goes where the box's
        // position says, not in the middle of the item that carries it.
        it.align = report::HAlign::Left;
        it.valign = report::VAlign::Top;
        write(name, charAt(k));
    }
}

void BlankFill::cnpBoxes(const BoxRow& row, const QString& cnp)
{
    // Filled from the left: a short text leaves the last boxes empty, and characters beyond the
    // row's count are never asked for.
    boxes(row, [&](int k) { return k <= cnp.size() ? QString(cnp[k - 1]) : QString(); });
}

namespace {

// The room a fiscal-code bar keeps from the first digit: its end must show
// on the paper as apart from the code.
constexpr double kBarGap = 1.0;

// Where the ink of a one-character text begins in its item.
double inkLeft(const Item& it)
{
    const double w = report::textWidth(it.font, it.text);
    switch (it.align) {
    case report::HAlign::Center: return it.left + (it.width - w) / 2;
    case report::HAlign::Right: return it.left + it.width - it.gapX - w;
    default: return it.left + it.gapX;
    }
}

}  // namespace

// Writes the code flush right in its boxes, with the RO prefix before them and a bar over the
// boxes left empty. The boxes must be written before the bar is sized, because its end is measured
// from the first digit's item.
void BlankFill::fiscalCode(const FiscalRow& row, const QString& code, bool roFlag)
{
    Item& bar = layout_.at(row.bar);
    // Rows differ in whether the bar's position follows the calibration; the stub offset applies
    // in both cases.
    const double barLeft = row.scaledBar ? cal_.sx() * row.barLeft : row.barLeft;
    const double barTop = row.scaledBar ? cal_.sy() * row.barTop : row.barTop;
    bar.moveTo(barLeft, row.boxes.stub ? barTop - stubOffset_ : barTop);

    const double top = row.boxes.stub ? cal_.sy() * row.boxes.y - stubOffset_ : cal_.sy() * row.boxes.y;
    // The prefix starts two pitches before the first box, plus 1: boxes from 100 with a pitch of 5
    // put it at 91.
    layout_.at(row.prefix).moveTo(cal_.sx() * row.boxes.x1 - 2 * row.boxes.pitch + 1, top);
    write(row.prefix, roFlag ? QStringLiteral("RO") : QString());
    const int n = int(code.size());
    boxes(row.boxes, [&](int k) {
        // One-based position in the code. With 8 characters and 10 boxes, boxes 1 and 2 give -1
        // and 0 and stay empty, and box 3 gives 1, the first character. A code longer than the row
        // keeps its last characters.
        const int index = n + k - row.boxes.count;
        return index >= 1 ? QString(code[index - 1]) : QString();
    });
    // The bar reaches to the last empty box, less its trim, and stops a gap
    // before the first digit wherever the calibration has put the boxes. A
    // code that fills every box leaves none to strike: its place before the
    // code would read as a minus sign. A bar of no length is not printed at
    // all (a filled shape of no width still comes out as a hairline).
    const int empty = std::max(0, row.boxes.count - n);
    // With 2 empty boxes, a trim of 0.5 and a pitch of 5 the bar is 7.5 long.
    double width = empty > 0 ? (empty - row.barTrim) * row.boxes.pitch : 0;
    // Box empty + 1 holds the first digit. An empty code has no such box, so its bar keeps the
    // full length.
    if (empty > 0 && empty < row.boxes.count)
        width = std::min(width, inkLeft(layout_.at(row.boxes.pattern.arg(empty + 1))) - kBarGap - bar.left);
    // A trim larger than the empty run, or a digit close to the bar's start, would give a negative
    // width; it becomes 0 and the bar is hidden.
    bar.width = std::max(0.0, width);
    bar.visible = bar.width > 0;
}

void BlankFill::setEnabled(const QString& name, bool on) { layout_.at(name).enabled = on; }

// Takes x and y as final positions: unlike placeBody and placeStub it applies no scale, only the
// stub offset.
Item& BlankFill::placeBar(const QString& name, double x, double y, bool stub)
{
    Item& it = layout_.at(name);
    it.moveTo(x, stub ? y - stubOffset_ : y);
    return it;
}

// The margin is the side's constant less the calibrated corner, plus the user's offset: a constant
// of 20, a corner of 17 and an offset of 1 give 4.
void BlankFill::pageOffset(double leftConst, double topConst, double offsetLeft, double offsetTop,
                           const QString& blankName)
{
    report::DesignPage& page = layout_.page();
    page.setup.marginLeft = (leftConst - cal_.left) + offsetLeft;
    page.setup.marginTop = (topConst - cal_.top) + offsetTop;
    // The blank's picture moves back by the margins, so it stays at the sheet's corner while the
    // texts shift over it. A layout without the picture is accepted.
    if (Item* blank = layout_.item(blankName)) blank->moveTo(-page.setup.marginLeft, -page.setup.marginTop);
}

// Must come before anything is placed, since placeStub and write read the offset and the flag set
// here. A side that names no offset setting gets 0, without the addition.
void BlankFill::beginSide(const SideSettings& side, const Settings& settings)
{
    setStubOffset(side.stubOffset ? settings.number(QString::fromUtf8(side.stubOffset)) + side.stubAddition : 0);
    setBold(settings.flag(QString::fromUtf8(side.bold)));
}

// fill_ is built on the layout that result_ owns, so result_ has to be initialised first. That
// order follows the members' declaration in the class, not this list.
SideFill::SideFill(data::DataSet& diverse, report::Layout design, const SideSettings& side, const Settings& settings)
    : result_{std::make_unique<report::Layout>(std::move(design)), {}, {}},
      fill_(*result_.layout, side.scaled ? Calibration::read(diverse) : Calibration::corner(diverse))
{
    text_lucru.clear();
    fill_.beginSide(side, settings);
    decalaj_cotor = fill_.stubOffset();
}

// Moving the result out passes the same layout object to the caller and leaves this SideFill
// without one, so a side can be finished only once.
FillResult SideFill::finishFront(const SideTable& table, const SideSettings& side, const Settings& settings,
                                 const QString& cnpdanu, bool printIssueDate)
{
    result_.missing = fill_.finishFront(table, side, settings, cnpdanu, printIssueDate);
    text_lucru = result_.missing;
    return std::move(result_);
}

// Takes the missing list as gathered so far. It sets no page offset and runs no table checks, so a
// side that needs them must do so before this call.
FillResult SideFill::finish()
{
    result_.missing = fill_.missing().text();
    text_lucru = result_.missing;
    return std::move(result_);
}

void BlankFill::pageOffset(const SideSettings& side, const Settings& settings)
{
    pageOffset(side.leftConstant, side.topConstant, settings.number(QString::fromUtf8(side.offsetLeft)),
               settings.number(QString::fromUtf8(side.offsetTop)));
}

QString BlankFill::finishFront(const SideTable& table, const SideSettings& side, const Settings& settings,
                               const QString& cnpdanu, bool printIssueDate,
                               std::span<const char* const> issueDateLabels)
{
    // Only the exact text "NU" turns the boxes off; an empty value leaves them printing.
    const bool printCnp = cnpdanu != QLatin1String("NU");
    for (int k = 1; k <= 13; ++k) {
        setEnabled(QStringLiteral("c%1s").arg(k), printCnp);
        setEnabled(QStringLiteral("c%1d").arg(k), printCnp);
    }
    for (const char* name : issueDateLabels) setEnabled(QString::fromUtf8(name), printIssueDate);
    pageOffset(side, settings);
    // The checks look at texts and not at the enabled flag, so an item switched off above is still
    // reported when its text is empty.
    missing_.requireAll(layout_, table.missing);
    return missing_.text();
}

void BlankFill::place(const Placement& row, const QString& caption, const Settings& settings)
{
    place(row, caption, caption, settings);
}

// Either half may be absent: a null stub or body name skips that side.
void BlankFill::place(const Placement& row, const QString& stubCaption, const QString& bodyCaption,
                      const Settings& settings)
{
    // A row outside the bold flag keeps the design's own style.
    const bool bold = bold_;
    // write() only ever adds bold, so clearing the flag for this row is enough. It is put back at
    // the end for the rows that follow.
    if (!row.bold) bold_ = false;
    if (row.stub) {
        const QString stub = QString::fromUtf8(row.stub);
        Item& s = placeStub(stub, row.xs, row.ys);
        // The width is set before write() so that the text is fitted to the scaled width and not
        // to the design's.
        if (row.width > 0) s.width = cal_.sx() * row.width;
        write(stub, stubCaption, fontSizeOf(settings, row.stubSize));
    }
    if (row.body) {
        const QString body = QString::fromUtf8(row.body);
        Item& b = placeBody(body, row.xd, row.yd);
        if (row.width > 0) b.width = cal_.sx() * row.width;
        write(body, bodyCaption, fontSizeOf(settings, row.bodySize));
    }
    bold_ = bold;
}

namespace {

// The perforation between a blank's stub and its body runs in the strip
// between the stub's boxes and the body's first item. A stub label whose
// width follows its text gets the room up to the middle of that strip, and
// grows downwards there when the fit rule breaks it: it never crosses onto
// the body.
void keepStubLabelsToTheStub(report::Layout& layout, const Calibration& cal, const SideTable& table)
{
    // A negative bodyLeft means that no body item has been seen yet; boxesRight stays 0 when the
    // stub has no boxes.
    double boxesRight = 0, bodyLeft = -1;
    auto body = [&](double left) { bodyLeft = bodyLeft < 0 ? left : std::min(bodyLeft, left); };
    for (const Placement& p : table.labels)
        if (p.body) body(cal.sx() * p.xd);
    auto row = [&](const BoxRow& r) {
        const double first = cal.sx() * r.x1;
        if (!r.stub) {
            body(first);
            return;
        }
        const Item* last = layout.item(r.pattern.arg(r.count));
        // The right edge is the last box's start plus its width: 13 boxes from 20 with a pitch of
        // 5 and a width of 4 end at 84. The pitch stands in for the width when the item is absent.
        boxesRight = std::max(boxesRight, first + (r.count - 1) * r.pitch + (last ? last->width : r.pitch));
    };
    for (const BoxPlacement& b : table.boxes) {
        row(b.stub);
        row(b.body);
    }
    for (const FiscalPlacement& f : table.fiscal) {
        row(f.stub.boxes);
        row(f.body.boxes);
    }
    if (bodyLeft <= 0) return;
    // Boxes ending at 84 and a body starting at 100 put the limit at 92. With no stub boxes, or
    // boxes that reach the body, the limit is the body's own left edge.
    const double end = boxesRight > 0 && boxesRight < bodyLeft ? (boxesRight + bodyLeft) / 2 : bodyLeft;
    for (const Placement& p : table.labels) {
        if (!p.stub) continue;
        Item* it = layout.item(QString::fromUtf8(p.stub));
        if (!it || !it->isText() || it->kind == report::ItemKind::CharBox) continue;
        // However a stub text is fitted, it stays on the stub.
        if (it->left < end) it->reachRight = end;
        // Only left-aligned, unwrapped labels that size themselves are changed below. One with
        // less than 5 left before the limit keeps its design box.
        if (!it->autoSize || it->wordWrap || it->align != report::HAlign::Left || end - it->left < 5) continue;
        // The label gets a fixed box that can grow only downwards. A width it already has is
        // reduced to the room if larger but never widened.
        it->width = it->width > 0 ? std::min(it->width, end - it->left) : end - it->left;
        it->height = std::max(it->height, report::lineHeight(it->font));
        it->autoSize = false;
        it->stretch = report::Stretch::Grow;
    }
}

}  // namespace

// Captions are looked up once per row and used for both stub and body, unless a label names a
// separate body caption. The limit on stub labels comes last because it reads the positions the
// items were given.
void BlankFill::place(const SideTable& table, const CaptionSource& captions, const Settings& settings)
{
    for (const Placement& row : table.labels) {
        const QString caption = captions.caption(row.caption);
        place(row, caption, row.bodyCaption.name ? captions.caption(row.bodyCaption) : caption, settings);
    }
    for (const BoxPlacement& row : table.boxes) {
        const QString text = captions.caption(row.caption);
        cnpBoxes(row.stub, text);
        cnpBoxes(row.body, text);
    }
    for (const FiscalPlacement& row : table.fiscal) {
        const QString code = captions.caption(row.caption);
        const bool ro = settings.flag(QString::fromUtf8(row.roFlag));
        fiscalCode(row.stub, code, ro);
        fiscalCode(row.body, code, ro);
    }
    keepStubLabelsToTheStub(layout_, cal_, table);
}

// Keeps the pointer without owning it, and caption() reads the row current at that moment. Row
// names are matched without regard to case, while the keys of text() must match exactly.
CaptionSource& CaptionSource::row(const QString& name, data::DataSet* ds)
{
    rows_.insert(name.toLower(), ds);
    return *this;
}

CaptionSource& CaptionSource::text(const QString& key, const QString& value)
{
    texts_.insert(key, value);
    return *this;
}

// Wiring mistakes throw and absent data does not: an unregistered text, table or field is an
// error, while a null, closed or empty dataset gives an empty caption.
QString CaptionSource::caption(const Caption& c) const
{
    if (!c.name) return {};
    const QString name = QString::fromUtf8(c.name);
    if (!c.row) {
        const auto it = texts_.constFind(name);
        if (it == texts_.constEnd()) throw ReportError(QStringLiteral("Textul „%1” nu este compus de completare.").arg(name));
        return *it;
    }
    const QString rowName = QString::fromUtf8(c.row);
    const auto it = rows_.constFind(rowName.toLower());
    if (it == rows_.constEnd()) throw ReportError(QStringLiteral("Tabela „%1” nu este dată completării.").arg(rowName));
    data::DataSet* ds = *it;
    if (!ds || !ds->active()) return {};
    data::Field* f = ds->findField(name);
    // Tested before isEmpty(), so a wrong field name shows up even while an open table has no
    // rows.
    if (!f) throw ReportError(QStringLiteral("Câmpul „%1” nu există în „%2”.").arg(name, rowName));
    if (ds->isEmpty()) return {};
    return f->asString();
}

std::optional<int> fontSizeOf(const Settings& settings, const SizeSetting& size)
{
    if (size.isDesign()) return std::nullopt;
    const QString name = QString::fromUtf8(size.field);
    return size.record == SettingsRecord::Bis ? settings.bisFontSize(name) : settings.diverseFontSize(name);
}

// ---------------------------------------------------------------- texts

QString honorific(const QString& sex, bool married)
{
    // The words come without their initial d. The married flag matters only when the sex is not
    // "M"; an empty sex is treated as feminine.
    if (sex == QLatin1String("M")) return QStringLiteral("omnului");
    return married ? QStringLiteral("oamnei") : QStringLiteral("omnişoarei");
}

QString graduateEnding(const QString& sex)
{
    return sex == QLatin1String("M") ? QString() : QStringLiteral("ă");
}

// "2024" gives "24", and so does "2024/2025"; a text of two characters or fewer gives an empty
// one.
QString twoDigitYear(const QString& year) { return year.mid(2, 2); }

namespace {

// Puts the cursor on the first row of its list whose `field` holds `value`
// (as asString or asInteger gives it), as a walk from the first row finds it;
// false, with the cursor past its last row, when none does. A table looks the
// row up in one statement where its value is stored as it is given (not an
// empty text, none longer than the field); otherwise the rows are walked.
bool moveToFirst(data::DataSet& ds, const QString& field, const QVariant& value)
{
    data::Field& f = ds.fieldByName(field);
    const bool text = f.def().isText();
    // toStored has to return the value unchanged. If a 5-character field cut "ABCDEF" to "ABCDE",
    // a lookup could match a row that the walk's exact comparison rejects.
    const bool lookUp = dynamic_cast<data::Table*>(&ds) && !ds.filtered() &&
                        !(text && value.toString().isEmpty()) && data::toStored(f.def(), value) == value;
    if (lookUp) {
        if (ds.locate(field, value, {false, false})) return true;
        // Stepping past the last row leaves the cursor where a walk that finds nothing would end.
        ds.last();
        ds.next();
        return false;
    }
    for (ds.first(); !ds.eof(); ds.next())
        if (text ? f.asString() == value.toString() : f.asInteger() == value.toLongLong()) return true;
    return false;
}

// Our school as the settings describe it.
School ourSchoolFromSettings(const QString& ourSchool, const Settings& settings)
{
    // The genitive is not set here, since the settings read below do not give it; findSchoolByCode
    // adds it from its own argument.
    School s;
    s.found = s.ours = true;
    s.name = ourSchool;
    s.locality = settings.field(QStringLiteral("loc scoala")).asString();
    s.county = settings.field(QStringLiteral("jud scoala")).asString();
    s.director = settings.field(QStringLiteral("director")).asString();
    s.fiscalCode = settings.field(QStringLiteral("cif")).asString();
    s.localityType = settings.bisField(QStringLiteral("tip_localitate")).asString();
    s.countyType = settings.bisField(QStringLiteral("tip_judet")).asString();
    // The secr flag chooses which of the two names signs as secretary; readSchoolRow makes the
    // same choice from the school's own row.
    s.secretary = settings.field(QStringLiteral("secr")).asBoolean()
                      ? settings.bisField(QStringLiteral("secretar_sef")).asString()
                      : settings.field(QStringLiteral("secretar")).asString();
    return s;
}

// The first row of the schools table whose `key` holds `value`, read whole;
// nothing found leaves every datum empty. From the first row to the last: a
// key no row has ends the search.
School readSchoolRow(data::DataSet* schools, const QString& key, const QVariant& value)
{
    School s;
    // The search moves the table's cursor and nothing here puts it back.
    if (!schools || !schools->active() || !moveToFirst(*schools, key, value)) return s;
    auto f = [&](const char* n) { return schools->fieldByName(QLatin1String(n)).asString(); };
    s.found = true;
    s.name = f("nume scoala");
    s.genitive = f("nume scoala art");
    s.locality = f("loc scoala");
    s.county = f("jud scoala");
    s.localityType = f("tip_localitate");
    s.countyType = f("tip_judet");
    s.director = f("director");
    s.secretary = schools->fieldByName(QStringLiteral("secr")).asBoolean() ? f("secretar_sef") : f("secretar");
    s.fiscalCode = f("cif");
    return s;
}

}  // namespace

School findSchoolByCode(qint64 code, const QString& ourSchool, const QString& ourGenitive, const Settings& settings,
                        data::DataSet* schools)
{
    // Code 0 stands for our own school, which is described from the settings without touching the
    // schools table.
    if (code == 0) {
        School s = ourSchoolFromSettings(ourSchool, settings);
        s.genitive = ourGenitive;
        return s;
    }
    return readSchoolRow(schools, QStringLiteral("cod"), qlonglong(code));
}

School findSchool(const QString& name, const QString& ourSchool, const Settings& settings, data::DataSet* schools)
{
    // Our school is recognised by an exact match of the name. It comes back with an empty
    // genitive, unlike the result of findSchoolByCode.
    if (name == ourSchool) return ourSchoolFromSettings(ourSchool, settings);
    return readSchoolRow(schools, QStringLiteral("nume scoala"), name);
}

bool isBucharest(const QString& locality)
{
    // Seven characters reach just past the Ş, so any continuation matches. Both encodings of that
    // letter, with cedilla and with comma below, are accepted, but only in capitals.
    const QString head = locality.left(7);
    return head == QStringLiteral("BUCUREŞ") || head == QStringLiteral("BUCUREȘ");
}

// Appends locality and county to the school's name, each only if its setting is on. With both on,
// commas chosen and kinds allowed, the order is name, locality kind, locality, county kind,
// county.
QString composeSchoolText(const School& school, const Settings& settings, const SchoolTextRules& rules)
{
    using Test = SchoolTextRules::KindTest;
    auto bis = [&](const char* n) { return settings.bisField(QLatin1String(n)); };
    QString t = school.name;
    if (bis("loca").asBoolean()) {
        t += bis("virgula_loca").asBoolean() ? QStringLiteral(", ") : QStringLiteral(" ");
        // The rules decide whose kind is tested: the school's own, or the one in our settings.
        // What gets printed is the school's own kind in both cases.
        const bool kind = rules.localityKind == Test::SchoolHasOne ? !school.localityType.isEmpty()
                                                                    : !bis("tip_localitate").asString().isEmpty();
        if (kind) t += school.localityType;
        if (rules.blankAlways || (kind && !school.localityType.isEmpty())) t += QLatin1Char(' ');
        t += school.locality;
    }
    if (bis("jud").asBoolean()) {
        t += bis("virgula_jud").asBoolean() ? QStringLiteral(", ") : QStringLiteral(" ");
        // The place tested for Bucharest is either our own locality or the school's, as the rules
        // say. A match drops the county's kind but still prints the county.
        const QString place = rules.bucharestByOurLocality
                                  ? settings.field(QStringLiteral("loc scoala")).asString()
                                  : school.locality;
        const bool kind = rules.countyKind == Test::SchoolHasOne ? !school.countyType.isEmpty()
                                                                  : !bis("tip_judet").asString().isEmpty();
        if (!isBucharest(place) && kind) t += school.countyType + QLatin1Char(' ');
        t += school.county;
    }
    return t;
}

QString schoolText(const School& school, const Settings& settings)
{
    return composeSchoolText(school, settings, {});
}

QString organisingSchoolText(const School& school, const Settings& settings)
{
    return composeSchoolText(school, settings, kOrganisingSchoolRules);
}

QString schoolTextOwnKinds(const School& school, const Settings& settings)
{
    return composeSchoolText(school, settings,
                             {.localityKind = SchoolTextRules::KindTest::SchoolHasOne, .blankAlways = false});
}

// A null code and 0 both mean that no commission is assigned, and the result is then empty, as it
// is for a code not found. The commissions table is opened if needed and stays open, with its
// cursor on the row found.
Commission commissionOf(data::DataSet& row, data::DataSet& commissions)
{
    if (!row.active() || row.isEmpty()) return {};
    data::Field& f = row.fieldByName(QStringLiteral("cod comisie"));
    const qint64 code = f.isNull() ? 0 : f.asInteger();
    if (code == 0) return {};
    if (!commissions.active()) commissions.open();
    if (!commissions.locate(QStringLiteral("cod"), code)) return {};
    return {commissions.fieldByName(QStringLiteral("presedinte")).asString(),
            commissions.fieldByName(QStringLiteral("secretar")).asString()};
}

// Works like commissionOf: no student row, no code or an unknown code gives empty names, and the
// trades table is left open.
Trade tradeOf(data::DataSet& student, data::DataSet& trades)
{
    if (!student.active() || student.isEmpty()) return {};
    data::Field& f = student.fieldByName(QStringLiteral("cod meserie"));
    const qint64 code = f.isNull() ? 0 : f.asInteger();
    if (code == 0) return {};
    if (!trades.active()) trades.open();
    if (!trades.locate(QStringLiteral("cod"), code)) return {};
    return {trades.fieldByName(QStringLiteral("nume meserie")).asString(),
            trades.fieldByName(QStringLiteral("nume meserie cotor")).asString()};
}

namespace {
// The owner is only compared, never followed. A provider must be cleared before anything it
// captures goes away, since frontContext calls it whenever its code is asked for.
struct FrontProvider {
    std::function<FrontContext()> provide;
    const void* owner = nullptr;
};
QHash<QString, FrontProvider>& frontProviders()
{
    static QHash<QString, FrontProvider> providers;
    return providers;
}
}  // namespace

// Rewords the lines about our school when another school, or none, issues the document. Lines with
// other beginnings pass unchanged, as does the whole list when the issuer is ours. The result
// keeps the item pointers of the checks it was given, so their strings must outlive it.
std::vector<MissingCheck> withIssuer(std::span<const MissingCheck> checks, const QString& issuingName,
                                     const School& issuing)
{
    const bool none = issuingName.trimmed().isEmpty();
    std::vector<MissingCheck> out;
    bool named = false;
    for (const MissingCheck& c : checks) {
        const QLatin1String line(c.line);
        if (!line.startsWith(QLatin1String("Scoala noastra : ")) || issuing.ours) {
            out.push_back(c);
        } else if (none) {
            // The director's label is empty whenever no school issues.
            if (!named) out.push_back({c.item, "SCOALA EMITENTA"});
            named = true;
        } else if (line.endsWith(QLatin1String("DIRECTOR"))) {
            out.push_back({c.item, "Scoli : DIRECTOR SCOALA EMITENTA"});
        } else if (line.endsWith(QLatin1String("SECRETAR"))) {
            out.push_back({c.item, "Scoli : SECRETAR SCOALA EMITENTA"});
        } else {
            out.push_back(c);
        }
    }
    return out;
}

FrontContext frontContextOfRow(data::DataSet& row)
{
    // The field is spelt with an underscore in some tables and a space in others, so the row is
    // asked which one it has.
    const char* school = row.findField(QStringLiteral("sc_elib")) ? "sc_elib" : "sc elib";
    return {fields::text(row, school), fields::flag(row, "data")};
}

// A new provider replaces the earlier one for the code whoever owned it, and an empty one removes
// the entry.
void setFrontContextProvider(const QString& code, std::function<FrontContext()> provider, const void* owner)
{
    if (provider) frontProviders().insert(code, {std::move(provider), owner});
    else frontProviders().remove(code);
}

void clearFrontContextProvider(const QString& code, const void* owner)
{
    const auto it = frontProviders().find(code);
    // The owner must match, so an object that goes away late cannot remove the provider a newer
    // one has registered for the same code.
    if (it != frontProviders().end() && it->owner == owner) frontProviders().erase(it);
}

// A registered provider takes precedence, and documentRow is then not read at all.
FrontContext frontContext(const QString& code, data::DataSet& documentRow)
{
    const auto it = frontProviders().constFind(code);
    return it != frontProviders().constEnd() ? it->provide() : frontContextOfRow(documentRow);
}

namespace fields {

// A closed or empty dataset reads as an empty text, and in flag() as false, so callers can ask
// without checking for a current row.
QString text(data::DataSet& ds, const char* field)
{
    if (!ds.active() || ds.isEmpty()) return {};
    return ds.fieldByName(QString::fromUtf8(field)).asString();
}

bool flag(data::DataSet& ds, const char* field)
{
    if (!ds.active() || ds.isEmpty()) return false;
    return ds.fieldByName(QString::fromUtf8(field)).asBoolean();
}

}  // namespace fields

}  // namespace vel::printing
