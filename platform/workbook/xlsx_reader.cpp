// Office Open XML workbooks (.xlsx): a zip of XML parts. We read the workbook
// part for the sheet list, the relationships to find the parts, the shared
// strings, the cell formats (to tell dates from numbers) and each worksheet's
// cells. Nothing is written to disk; every part is read into memory with a
// cap, since a few kilobytes of zip can expand to gigabytes.

#include <QDateTime>
#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/os/libzip.h"
#include "platform/os/zip_archive.h"
#include "reader_internal.h"

namespace vel::workbook::detail {

namespace {

// One part may expand to 128 MiB and the whole package to 512 MiB, so four parts at the limit use
// up the total.
constexpr qint64 kMaxPartBytes = 128ll << 20;
constexpr qint64 kMaxTotalBytes = 512ll << 20;

// Thrown for a package that cannot be read as a workbook. The reason is a Romanian phrase without
// the file's name, which readXlsx adds when it calls throwDamaged.
struct Bad {
    QString reason;
};
// Kept apart from Bad because such a file may be a perfectly good zip, and the user is told that
// it is not a workbook rather than that it is damaged.
struct NoWorkbookPart {};

// Owns the open archive for the length of one readXlsx call and keeps count of what has been
// expanded. It cannot be copied, since two copies would discard the same handle.
class Package {
public:
    explicit Package(const QByteArray& bytes) : bytes_(bytes)
    {
        zip_error_t err;
        os::libzip().zip_error_init(&err);
        // The 0 tells libzip that it does not own the buffer, so bytes_ has to stay alive and
        // unchanged until the archive is discarded.
        zip_source_t* src = os::libzip().zip_source_buffer_create(bytes_.constData(), zip_uint64_t(bytes_.size()), 0, &err);
        if (!src) throw Bad{os::zipErrorText(os::libzip().zip_error_code_zip(&err))};
        // On success the archive takes over the source. On failure the source still belongs to us,
        // which is why the branch below frees it.
        z_ = os::libzip().zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
        if (!z_) {
            const int code = os::libzip().zip_error_code_zip(&err);
            os::libzip().zip_source_free(src);
            os::libzip().zip_error_fini(&err);
            // It began like a zip: one that libzip cannot find its directory
            // in is cut short or damaged, not some other kind of file.
            throw Bad{code == ZIP_ER_NOZIP ? QStringLiteral("arhiva zip este incompletă") : os::zipErrorText(code)};
        }
        os::libzip().zip_error_fini(&err);
    }
    ~Package()
    {
        // Discard closes the archive without writing anything back. It runs before the members are
        // destroyed, so bytes_ is still there while libzip lets go of the source.
        if (z_) os::libzip().zip_discard(z_);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool has(const QString& name) const { return locate(name) >= 0; }

    // The part's bytes; a null array when there is no such part.
    QByteArray read(const QString& name)
    {
        const zip_int64_t idx = locate(name);
        if (idx < 0) return QByteArray();
        zip_stat_t st;
        if (os::libzip().zip_stat_index(z_, zip_uint64_t(idx), 0, &st) != 0) throw Bad{os::zipErrorText(os::libzip().zip_error_code_zip(os::libzip().zip_get_error(z_)))};
        // Checked before the part is opened, so that a protected file gets its own message instead
        // of a general libzip error.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) throw Bad{QStringLiteral("arhiva este protejată cu parolă")};
        zip_file_t* f = os::libzip().zip_fopen_index(z_, zip_uint64_t(idx), 0);
        if (!f) throw Bad{os::zipErrorText(os::libzip().zip_error_code_zip(os::libzip().zip_get_error(z_)))};
        // Closes the part on every way out of the loop below, the throws included.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(f, os::libzip().zip_fclose);
        QByteArray out;
        // The size in the zip directory is used just to reserve memory. The limits below are
        // tested against the bytes that really come out, whatever the directory declares.
        if ((st.valid & ZIP_STAT_SIZE) && st.size < zip_uint64_t(kMaxPartBytes)) out.reserve(qsizetype(st.size));
        char buf[1 << 16];
        for (;;) {
            const zip_int64_t got = os::libzip().zip_fread(f, buf, sizeof buf);
            if (got < 0) throw Bad{QStringLiteral("partea „%1”: %2").arg(name, os::zipErrorText(os::libzip().zip_error_code_zip(os::libzip().zip_file_get_error(f))))};
            if (got == 0) break;
            total_ += got;
            // Tested before the append, so the array never grows past the limit. total_ is not
            // reset between parts: five parts of 110 MiB each pass the first test, but the fifth
            // takes the sum over 512 MiB.
            if (out.size() + got > kMaxPartBytes || total_ > kMaxTotalBytes) throw TooLarge{};
            out.append(buf, qsizetype(got));
        }
        if (out.isNull()) out = QByteArray("");  // present but empty
        return out;
    }

    // A type of its own, so that readXlsx can report a size limit and not damage. readWorksheet
    // throws it too, when the cells of the workbook pass their limit.
    struct TooLarge {};

private:
    zip_int64_t locate(const QString& name) const
    {
        // resolveTarget gives an empty name for a target it cannot resolve, and such a part counts
        // as missing.
        if (name.isEmpty()) return -1;
        // Case is ignored, so a relationship that says "xl/SharedStrings.xml" still finds
        // "xl/sharedStrings.xml".
        return os::libzip().zip_name_locate(z_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    }

    QByteArray bytes_;  // the buffer source reads from it without a copy
    zip_t* z_ = nullptr;
    qint64 total_ = 0;  // bytes expanded so far, over all parts
};

// OOXML writes characters XML cannot hold as _xHHHH_.
QString unescapeOoxml(const QString& s)
{
    if (!s.contains(QLatin1String("_x"))) return s;
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        // An escape takes seven characters, so the closing underscore at i + 6 must still be
        // inside the string. For "a_x000D_b" the test holds at i = 1.
        if (s[i] == QLatin1Char('_') && i + 6 < s.size() && s[i + 1] == QLatin1Char('x') && s[i + 6] == QLatin1Char('_')) {
            bool ok = false;
            const uint code = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                // With the loop's own increment this steps over all seven characters. The text
                // after an escape is therefore read afresh: "_x005F_x0041_" gives an underscore
                // followed by "x0041_", not the letter A.
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// A pull reader over one part that turns every XML error into Bad, with the part's name and line.
// Element names are compared without their prefix or namespace, so a part may use whatever prefix
// it likes.
class Xml {
public:
    Xml(const QByteArray& data, const QString& part) : x_(data), part_(part) {}

    bool next()
    {
        x_.readNext();
        if (x_.tokenType() == QXmlStreamReader::DTD) fail();  // no entity definitions in a workbook
        if (x_.hasError()) fail();
        // False at the end of the document. A part that is empty or cut short does not get here:
        // the stream reports an error, and fail() throws.
        return !x_.atEnd();
    }
    bool isStart(const char* local) const { return x_.isStartElement() && x_.name() == QLatin1String(local); }
    bool isStartAny() const { return x_.isStartElement(); }
    bool isEnd(const char* local) const { return x_.isEndElement() && x_.name() == QLatin1String(local); }
    QString attr(const char* local) const
    {
        // Attributes with a prefix are passed over, so asking for "id" cannot return r:id. A
        // missing attribute gives a null string, which the callers' toInt checks and comparisons
        // treat as not set.
        for (const QXmlStreamAttribute& a : x_.attributes())
            if (a.name() == QLatin1String(local) && a.namespaceUri().isEmpty()) return a.value().toString();
        return QString();
    }
    // The relationship id attribute (r:id), whatever its prefix.
    QString relId() const
    {
        for (const QXmlStreamAttribute& a : x_.attributes())
            if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty()) return a.value().toString();
        return QString();
    }
    QString elementText()
    {
        const QString t = x_.readElementText(QXmlStreamReader::SkipChildElements);
        if (x_.hasError()) fail();
        return t;
    }
    void skip()
    {
        x_.skipCurrentElement();
        if (x_.hasError()) fail();
    }
    // The text of a string item (<si> or <is>): its <t> elements, without
    // the phonetic runs. Positioned on the item's start.
    QString stringItem(const char* item)
    {
        QString text;
        while (next()) {
            if (isEnd(item)) break;
            // skip() and elementText() both stop on the end tag of their element, so the next call
            // to next() goes on with its sibling. Text split into formatted runs is joined,
            // because the loop walks into the runs and takes the <t> of each.
            if (isStart("rPh")) skip();
            else if (isStart("t")) text += elementText();
        }
        return unescapeOoxml(text);
    }
    [[noreturn]] void fail() const
    {
        throw Bad{QStringLiteral("partea „%1”, linia %2, nu este XML corect").arg(part_).arg(x_.lineNumber())};
    }

private:
    QXmlStreamReader x_;
    QString part_;
};

// One relationship, with its target already resolved to a part name from the package root.
struct Rel {
    QString type, target;
};

QString folderOf(const QString& part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// A relationship target, relative to the source part's folder unless it
// starts at the package root.
QString resolveTarget(const QString& sourcePart, const QString& target)
{
    QString t = QUrl::fromPercentEncoding(target.toUtf8());
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // From "xl/workbook.xml", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", while
    // "/xl/styles.xml" becomes "xl/styles.xml" whatever the source is.
    QString path = t.startsWith(QLatin1Char('/')) ? t.mid(1) : (folderOf(sourcePart).isEmpty() ? t : folderOf(sourcePart) + QLatin1Char('/') + t);
    QStringList out;
    for (const QString& p : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".")) continue;
        if (p == QLatin1String("..")) {
            // A path that climbs above the package root names no part. The empty result makes
            // Package::locate report it as missing.
            if (out.isEmpty()) return QString();
            out.removeLast();
            continue;
        }
        out << p;
    }
    return out.join(QLatin1Char('/'));
}

QString relsPartOf(const QString& part)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty name stands for the package
    // itself and gives "_rels/.rels".
    const QString folder = folderOf(part);
    const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
}

QHash<QString, Rel> readRels(Package& pkg, const QString& sourcePart)
{
    QHash<QString, Rel> rels;
    const QString name = relsPartOf(sourcePart);
    const QByteArray data = pkg.read(name);
    // A part without a relationships part simply has no relationships; the caller decides whether
    // that matters.
    if (data.isNull()) return rels;
    Xml x(data, name);
    while (x.next()) {
        if (!x.isStart("Relationship")) continue;
        // External targets are addresses outside the package, so they must not be resolved as part
        // names. A sheet that points at one is later reported as missing.
        if (x.attr("TargetMode").compare(QLatin1String("External"), Qt::CaseInsensitive) == 0) continue;
        rels.insert(x.attr("Id"), Rel{x.attr("Type"), resolveTarget(sourcePart, x.attr("Target"))});
    }
    return rels;
}

// Compares the last segment of the type, because the transitional and strict forms of the standard
// use different addresses before it. The slash stops a longer word with the same ending from
// matching.
bool relIs(const Rel& r, const char* kind) { return r.type.endsWith(QLatin1Char('/') + QLatin1String(kind)); }

struct Styles {
    std::vector<DateKind> xfDate;  // by cell format index
};

// Collects the custom number formats, then gives each cell format a date kind in document order,
// so that a cell's s attribute is an index into xfDate. Without a styles part the list stays empty
// and numbers stay numbers.
Styles readStyles(Package& pkg, const QString& part)
{
    Styles s;
    const QByteArray data = pkg.read(part);
    if (data.isNull()) return s;
    Xml x(data, part);
    QHash<int, QString> custom;
    // <xf> also occurs under <cellStyleXfs>. Counting those would shift the indexes that the cells
    // use.
    bool inCellXfs = false;
    while (x.next()) {
        if (x.isStart("numFmt")) {
            bool ok = false;
            const int id = x.attr("numFmtId").toInt(&ok);
            if (ok) custom.insert(id, x.attr("formatCode"));
        } else if (x.isStart("cellXfs")) {
            inCellXfs = true;
        } else if (x.isEnd("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && x.isStart("xf")) {
            const int id = x.attr("numFmtId").toInt();
            const auto it = custom.constFind(id);
            // The schema puts <numFmts> before <cellXfs>, so the custom codes are known by now. A
            // code defined in the file takes precedence over the built-in format with the same
            // number.
            s.xfDate.push_back(it != custom.constEnd() ? dateKindOfFormatCode(*it) : dateKindOfBuiltinFormat(id));
            if (s.xfDate.size() > 1'000'000) throw Bad{QStringLiteral("prea multe formate de celulă")};
        }
    }
    return s;
}

// Cells refer to these strings by position, so an empty item has to keep its place in the list.
QStringList readSharedStrings(Package& pkg, const QString& part)
{
    QStringList out;
    const QByteArray data = pkg.read(part);
    if (data.isNull()) return out;
    Xml x(data, part);
    while (x.next())
        if (x.isStart("si")) out << x.stringItem("si");
    return out;
}

// What the worksheets need from the rest of the workbook. readXlsx fills in the strings, styles
// and date system before the first sheet is read; cells counts over all sheets, not per sheet.
struct Context {
    QStringList strings;
    Styles styles;
    bool date1904 = false;
    int cells = 0;
};

// Turns the raw type and value of a <c> into a cell with display text and a number. A type not
// named here, or none, is read as a number.
Cell makeCell(const QString& type, const QString& value, const QString& inlineText, int xf, const Context& ctx)
{
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int i = value.trimmed().toInt(&ok);
        // An index outside the table fails the whole read, since showing a blank or a wrong text
        // would hide the damage.
        if (!ok || i < 0 || i >= ctx.strings.size()) throw Bad{QStringLiteral("o celulă arată un text inexistent")};
        return Cell{CellType::Text, ctx.strings[i], 0};
    }
    if (type == QLatin1String("inlineStr")) return Cell{CellType::Text, inlineText, 0};
    if (type == QLatin1String("str")) return Cell{CellType::Text, unescapeOoxml(value), 0};
    if (type == QLatin1String("b")) {
        const bool v = value.trimmed() == QLatin1String("1") || value.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return Cell{CellType::Boolean, v ? QStringLiteral("ADEVĂRAT") : QStringLiteral("FALS"), v ? 1.0 : 0.0};
    }
    if (type == QLatin1String("e")) return Cell{CellType::Error, value.trimmed(), 0};
    if (type == QLatin1String("d")) {
        const QDateTime dt = QDateTime::fromString(value.trimmed(), Qt::ISODate);
        if (!dt.isValid()) return Cell{CellType::Text, value, 0};
        // Midnight is taken to mean a date without a time: "2024-03-05T00:00:00" becomes
        // "05.03.2024". The serial is then worked out from that text, so the two agree.
        const bool withTime = dt.time() != QTime(0, 0);
        Cell c{CellType::Date, dt.toString(withTime ? QStringLiteral("dd.MM.yyyy HH:mm:ss") : QStringLiteral("dd.MM.yyyy")), 0};
        c.number = textToSerial(c.text, withTime ? DateKind::DateTime : DateKind::Date);
        return c;
    }
    if (value.trimmed().isEmpty()) return Cell{};  // a formatted blank
    bool ok = false;
    const double v = value.trimmed().toDouble(&ok);
    if (!ok) throw Bad{QStringLiteral("o celulă numerică are valoarea „%1”").arg(value.left(40))};
    // A format index outside the list, or a workbook without styles, leaves the value a plain
    // number.
    const DateKind kind = (xf >= 0 && size_t(xf) < ctx.styles.xfDate.size()) ? ctx.styles.xfDate[size_t(xf)] : DateKind::None;
    if (kind != DateKind::None) {
        const QString text = serialToText(v, kind, ctx.date1904);
        // Serials of the 1904 system are moved to the 1900 one, so that dates from both compare
        // alike: 1 January 1904 is 0 in the first and 1462 in the second. A time of day has no
        // date to move. When serialToText gives no text, the value falls through and stays a
        // number.
        if (!text.isEmpty()) return Cell{CellType::Date, text, ctx.date1904 && kind != DateKind::Time ? v + 1462 : v};
    }
    return Cell{CellType::Number, generalNumberText(v), v};
}

void readWorksheet(Package& pkg, const QString& part, Sheet& sheet, Context& ctx)
{
    const QByteArray data = pkg.read(part);
    if (data.isNull()) throw Bad{QStringLiteral("lipseşte foaia „%1”").arg(sheet.name())};
    Xml x(data, part);
    // Both are zero-based. The r attributes of rows and cells are optional, so these say where the
    // next row or cell lies when it has none.
    int row = -1, nextCol = 0;
    bool inData = false;  // cells live in <sheetData>; extensions elsewhere may reuse the names
    while (x.next()) {
        if (x.isStart("sheetData")) inData = true;
        else if (x.isEnd("sheetData")) inData = false;
        if (!inData) continue;
        if (x.isStart("row")) {
            bool ok = false;
            const int r = x.attr("r").toInt(&ok);
            if (ok) {
                if (r < 1 || r > Sheet::kMaxRows) throw Bad{QStringLiteral("un rând are numărul %1").arg(r)};
                row = r - 1;
            } else {
                ++row;
            }
            nextCol = 0;
            continue;
        }
        if (!x.isStart("c")) continue;
        int r = std::max(row, 0), c = nextCol;
        const QString ref = x.attr("r");
        // A reference overrides the running position. After a cell at C2, one without a reference
        // goes to column index 3, which is D.
        if (!ref.isEmpty() && !parseCellReference(ref, &r, &c)) throw Bad{QStringLiteral("o celulă are adresa „%1”").arg(ref.left(20))};
        const QString type = x.attr("t");
        bool xfOk = false;
        int xf = x.attr("s").toInt(&xfOk);
        if (!xfOk) xf = 0;
        QString value, inlineText;
        // Reads up to the end of the cell. Children other than the value and the inline text are
        // skipped, the formula among them, so what counts is the result stored with it.
        while (x.next()) {
            if (x.isEnd("c")) break;
            if (x.isStart("v")) value = x.elementText();
            else if (x.isStart("is")) inlineText = x.stringItem("is");
            else if (x.isStartAny()) x.skip();
        }
        // Moved on before the blank cells are dropped below, because a blank still takes up its
        // column.
        nextCol = c + 1;
        Cell cell = makeCell(type, value, inlineText, xf, ctx);
        if (cell.type == CellType::Text && cell.text.isEmpty()) continue;
        if (cell.isEmpty()) continue;
        // Counted after the blanks are dropped, so a large area that is merely formatted does not
        // use up the limit.
        if (++ctx.cells > Workbook::kMaxCells) throw Package::TooLarge{};
        sheet.setCell(r, c, std::move(cell));
    }
}

}  // namespace

// Follows the relationships from the package to the workbook part and from there to the strings,
// styles and sheets. The internal exceptions end here as errors for the user; by then the stack
// has unwound and the archive is closed.
Workbook readXlsx(const QByteArray& bytes, const QString& displayName)
{
    try {
        Package pkg(bytes);
        QString workbookPart;
        const QHash<QString, Rel> rootRels = readRels(pkg, QString());
        for (const Rel& r : rootRels)
            if (relIs(r, "officeDocument")) workbookPart = r.target;
        // Falls back to the usual name when the relationships are missing or lead to a part that
        // is not there.
        if (workbookPart.isEmpty() || !pkg.has(workbookPart)) workbookPart = QStringLiteral("xl/workbook.xml");
        if (!pkg.has(workbookPart)) throw NoWorkbookPart{};

        const QHash<QString, Rel> rels = readRels(pkg, workbookPart);
        Context ctx;
        // The hash has no useful order, so this pass reads just the shared strings and styles.
        // Both must be complete before makeCell looks anything up.
        for (const Rel& r : rels) {
            if (relIs(r, "sharedStrings")) ctx.strings = readSharedStrings(pkg, r.target);
            else if (relIs(r, "styles")) ctx.styles = readStyles(pkg, r.target);
        }

        struct SheetRef {
            QString name, rid;
        };
        // The order of the <sheet> elements is the order of the tabs, and the result keeps it.
        QList<SheetRef> refs;
        {
            Xml x(pkg.read(workbookPart), workbookPart);
            while (x.next()) {
                if (x.isStart("workbookPr")) {
                    const QString v = x.attr("date1904");
                    ctx.date1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                } else if (x.isStart("sheet")) {
                    refs << SheetRef{x.attr("name"), x.relId()};
                    if (refs.size() > 4096) throw Bad{QStringLiteral("prea multe foi")};
                }
            }
        }
        if (refs.isEmpty()) throw Bad{QStringLiteral("registrul nu are nicio foaie")};

        std::vector<Sheet> sheets;
        for (const SheetRef& ref : refs) {
            // A sheet without a name is called after its position, so the third would be "Foaie3".
            Sheet sheet(ref.name.isEmpty() ? QStringLiteral("Foaie%1").arg(sheets.size() + 1) : ref.name);
            const auto it = rels.constFind(ref.rid);
            if (it == rels.constEnd()) throw Bad{QStringLiteral("lipseşte foaia „%1”").arg(sheet.name())};
            // Chart sheets and dialog sheets keep their place, without cells.
            if (relIs(*it, "worksheet")) readWorksheet(pkg, it->target, sheet, ctx);
            sheets.push_back(std::move(sheet));
        }
        return Workbook(Workbook::Format::Xlsx, std::move(sheets));
    } catch (const Bad& b) {
        throwDamaged(displayName, b.reason);
    } catch (const NoWorkbookPart&) {
        throw WorkbookError(QStringLiteral("Fişierul „%1” este o arhivă zip, dar nu un registru de lucru Excel (.xlsx).").arg(displayName));
    } catch (const Package::TooLarge&) {
        throwTooLarge(displayName);
    }
}

}  // namespace vel::workbook::detail
