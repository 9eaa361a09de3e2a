/*
 * Loads a spreadsheet file into memory and holds the cell storage, reference parsing and number
 * and date conversions around it. Workbook::load checks the file, obtains its bytes from a sealed
 * memory image or by an ordinary read, and passes them to fromBytes, which picks the reader by the
 * leading bytes. A Sheet appends cells as they are written and sorts them only when a lookup or a
 * removal needs order. The detail functions give both readers the same error messages and the same
 * date texts.
 */
#include "workbook.h"

#include <QDate>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include "platform/data/storage.h"
#include "reader_internal.h"

namespace vel::workbook {

namespace {

// One shared object, so that cell() can return a reference even where nothing is stored.
const Cell& emptyCell()
{
    static const Cell c;
    return c;
}

// A file's bytes as the readers see them: moved by the kernel into a memory
// file of this process, sealed and mapped for reading. Read into the heap,
// the bytes of a workbook cost a page fault for every 4 KB before the reader
// even starts, which is most of the time a fresh process spends on a small
// one. Sealed, the bytes cannot change or shrink under the reader. The
// readers keep nothing of the bytes past their return.
class FileImage {
public:
    FileImage() = default;
    // The object owns a descriptor and a mapping; a copy would release both twice.
    FileImage(const FileImage&) = delete;
    FileImage& operator=(const FileImage&) = delete;
    ~FileImage()
    {
        // Cleans up after every return of load(), as map_ and fd_ are set only once their calls
        // have succeeded.
        if (map_) ::munmap(map_, size_);
        if (fd_ >= 0) ::close(fd_);
    }

    enum class Result { Done, TooLarge, Failed, Unsupported };

    // Up to `limit` + 1 bytes of the open file `in`. Unsupported: the system
    // cannot move this file's bytes so, and they are to be read as usual.
    Result load(int in, qint64 limit)
    {
        // Sealing has to be allowed at creation, or the F_ADD_SEALS call below would fail.
        fd_ = memfd_create("velmora-workbook", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (fd_ < 0) return Result::Unsupported;
        size_t total = 0;
        for (;;) {
            // One byte beyond the limit is requested so that an oversized file shows itself: with
            // a limit of 10, eleven bytes moved leave want at 0.
            const size_t want = size_t(limit) + 1 - total;
            if (want == 0) return Result::TooLarge;
            // With a null offset the kernel reads from the file's own position and advances it. It
            // may move fewer bytes than asked, hence the loop until it returns 0.
            const ssize_t n = ::sendfile(fd_, in, nullptr, want);
            if (n == 0) break;
            if (n < 0) {
                // A signal interrupted the call before anything was moved; the same request is
                // repeated.
                if (errno == EINTR) continue;
                // Nothing moved yet: this file (or its file system) cannot be
                // sent, and is read the usual way.
                if (total == 0 && (errno == EINVAL || errno == ENOSYS)) return Result::Unsupported;
                return Result::Failed;
            }
            total += size_t(n);
        }
        if (qint64(total) > limit) return Result::TooLarge;
        size_ = total;
        // A mapping of length zero is an error, so an empty file ends here and bytes() returns an
        // empty array.
        if (total == 0) return Result::Done;
        if (fcntl(fd_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) return Result::Failed;
        // MAP_POPULATE brings the pages in with this one call instead of one fault at a time while
        // the reader works.
        void* m = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED | MAP_POPULATE, fd_, 0);
        if (m == MAP_FAILED) return Result::Failed;
        map_ = m;
        return Result::Done;
    }

    // Refers to the mapping: valid while this image lives.
    QByteArray bytes() const { return map_ ? QByteArray::fromRawData(static_cast<const char*>(map_), qsizetype(size_)) : QByteArray(); }

private:
    int fd_ = -1;
    void* map_ = nullptr;
    size_t size_ = 0;
};

}  // namespace

// ---------------------------------------------------------------- Sheet

const Cell& Sheet::cell(int row, int column) const
{
    // A position outside the sheet and a cell never written both give the shared empty cell. The
    // returned reference holds only until the sheet's cells change.
    if (row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns) return emptyCell();
    // The binary search needs ascending keys, so a read after out-of-order writes first reorders
    // the list, although the method is const.
    normalize();
    const quint64 k = key(row, column);
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), k, [](const Entry& e, quint64 v) { return e.key < v; });
    return it != cells_.end() && it->key == k ? it->cell : emptyCell();
}

QString Sheet::text(const QString& reference) const
{
    // A reference that cannot be parsed gives an empty text, not an error.
    int r = 0, c = 0;
    if (!parseCellReference(reference, &r, &c)) return QString();
    return text(r, c);
}

double Sheet::number(int row, int column, bool* ok) const
{
    // Numbers, booleans and dates give their stored number, and a text counts only if it parses as
    // a whole. Everything else gives 0 with ok false; ok may be null.
    const Cell& c = cell(row, column);
    bool good = false;
    double v = 0;
    switch (c.type) {
    case CellType::Number:
    case CellType::Boolean:
    case CellType::Date:
        good = true;
        v = c.number;
        break;
    case CellType::Text:
        good = data::parseNumber(c.text, &v);
        if (!good) v = 0;
        break;
    default: break;
    }
    if (ok) *ok = good;
    return v;
}

void Sheet::setCell(int row, int column, Cell c)
{
    // Writes outside the sheet's limits are dropped silently.
    if (row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns) return;
    const quint64 k = key(row, column);
    // Writing an empty cell removes the stored one. Sorting first also merges repeated writes, so
    // a single erase is enough and no older value comes back. The used range may shrink, so it is
    // rebuilt.
    if (c.isEmpty()) {
        normalize();
        const auto it = std::lower_bound(cells_.begin(), cells_.end(), k, [](const Entry& e, quint64 v) { return e.key < v; });
        if (it != cells_.end() && it->key == k) {
            cells_.erase(it);
            recomputeRange();
        }
        return;
    }
    // Rewriting the cell written last happens in place. The range already covers it, and the list
    // gains no duplicate.
    if (!cells_.empty() && cells_.back().key == k) {
        cells_.back().cell = std::move(c);
        return;
    }
    // While sorted_ is true the keys ascend strictly. A cell written again after others has a key
    // below the last one, so this test catches duplicates as well.
    if (!cells_.empty() && cells_.back().key > k) sorted_ = false;
    cells_.push_back({k, std::move(c)});
    if (range_.isEmpty()) {
        range_ = {row, column, row, column};
        return;
    }
    range_.firstRow = std::min(range_.firstRow, row);
    range_.lastRow = std::max(range_.lastRow, row);
    range_.firstColumn = std::min(range_.firstColumn, column);
    range_.lastColumn = std::max(range_.lastColumn, column);
}

// Restores ascending, unique keys, the latest write winning. The sort is stable, so equal keys
// stay in the order written and the last of each run is kept: keys 5, 3, 5 become 3, 5, 5, and the
// first 5 is skipped.
void Sheet::normalize() const
{
    if (sorted_) return;
    std::stable_sort(cells_.begin(), cells_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    size_t out = 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (i + 1 < cells_.size() && cells_[i + 1].key == cells_[i].key) continue;  // written again later
        // The test avoids moving a cell onto itself, which could empty it.
        if (out != i) cells_[out] = std::move(cells_[i]);
        ++out;
    }
    cells_.resize(out);
    sorted_ = true;
}

void Sheet::recomputeRange()
{
    range_ = CellRange{};
    bool first = true;
    for (const Entry& e : cells_) {
        // The key holds the row above the low 16 bits and the column in them: 131075 is row 2,
        // column 3.
        const int r = int(e.key >> 16), c = int(e.key & 0xFFFF);
        if (first) {
            range_ = {r, c, r, c};
            first = false;
            continue;
        }
        range_.firstRow = std::min(range_.firstRow, r);
        range_.lastRow = std::max(range_.lastRow, r);
        range_.firstColumn = std::min(range_.firstColumn, c);
        range_.lastColumn = std::max(range_.lastColumn, c);
    }
}

// ---------------------------------------------------------------- Workbook

Workbook Workbook::load(const QString& path)
{
    // Each failure ends in a WorkbookError naming the path. The size is tested before opening to
    // refuse large files early, and again on the bytes obtained.
    const QString& shown = path;
    QFileInfo fi(path);
    if (!fi.exists()) throw WorkbookError(QStringLiteral("Fişierul „%1” nu există.").arg(shown));
    if (!fi.isFile()) throw WorkbookError(QStringLiteral("„%1” nu este un fişier.").arg(shown));
    if (fi.size() > kMaxFileBytes) detail::throwTooLarge(shown);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw WorkbookError(QStringLiteral("Fişierul „%1” nu poate fi deschis.").arg(shown));
    const QString unreadable = QStringLiteral("Fişierul „%1” nu poate fi citit.").arg(shown);
    // What the file holds now and at most one byte past the limit: the size
    // may have grown since it was asked.
    FileImage image;
    switch (image.load(f.handle(), kMaxFileBytes)) {
    // The array only points into the mapping, so the workbook must be finished before image goes
    // out of scope.
    case FileImage::Result::Done: return fromBytes(image.bytes(), shown);
    case FileImage::Result::TooLarge: detail::throwTooLarge(shown);
    case FileImage::Result::Failed: throw WorkbookError(unreadable);
    case FileImage::Result::Unsupported: break;
    }
    // The buffer is sized by the file, not by the limit, which would map and
    // fault a buffer of the limit's size.
    QByteArray bytes = f.read(fi.size() + 1);
    // The first read asked for one byte more than the reported size. If a file of 100 bytes yields
    // 101, it has grown, and the rest is read up to one byte past the limit, which fromBytes then
    // refuses.
    if (bytes.size() > fi.size() && f.error() == QFileDevice::NoError)
        bytes += f.read(kMaxFileBytes + 1 - bytes.size());
    // A failed read returns short data; without this test it would be reported as a bad workbook
    // instead of an unreadable file.
    if (f.error() != QFileDevice::NoError) throw WorkbookError(unreadable);
    return fromBytes(bytes, shown);
}

Workbook Workbook::fromBytes(const QByteArray& bytes, const QString& displayName)
{
    // The content alone decides the reader, so a file with the wrong extension still loads. The
    // size is tested here as well because callers can pass bytes that never went through load().
    if (bytes.size() > kMaxFileBytes) detail::throwTooLarge(displayName);
    static const char ole2[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
    if (bytes.size() >= 8 && std::memcmp(bytes.constData(), ole2, 8) == 0) return detail::readXls(bytes, displayName);
    if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06")) return detail::readXlsx(bytes, displayName);
    detail::throwNotWorkbook(displayName);
}

const Sheet& Workbook::sheet(int index) const&
{
    // Indexes count from 0, but the message counts from 1: a missing index 3 is reported as sheet
    // 4.
    if (index < 0 || index >= sheetCount())
        throw WorkbookError(QStringLiteral("Registrul de lucru nu are foaia cu numărul %1.").arg(index + 1));
    return sheets_[size_t(index)];
}

// Chosen for a temporary workbook, as in load(path).sheet(0): the sheet is moved out and returned
// by value, since a reference would dangle once the temporary is gone. The const_cast is valid
// because the workbook itself is not const here.
Sheet Workbook::sheet(int index) &&
{
    const Sheet& s = static_cast<const Workbook&>(*this).sheet(index);
    return std::move(const_cast<Sheet&>(s));
}

// The first sheet whose name matches in any case, or null. The pointer lives no longer than the
// workbook.
const Sheet* Workbook::sheetByName(const QString& name) const&
{
    for (const Sheet& s : sheets_)
        if (s.name().compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

QStringList Workbook::sheetNames() const
{
    QStringList out;
    for (const Sheet& s : sheets_) out << s.name();
    return out;
}

// ---------------------------------------------------------------- references

int columnIndex(const QString& letters)
{
    // Base 26 with digits 1 to 26, as there is no zero letter: "AB" is 1 * 26 + 2 = 28, so index
    // 27. Three letters at most keep the sum small; anything invalid or past the last column gives
    // -1.
    if (letters.isEmpty() || letters.size() > 3) return -1;
    int v = 0;
    for (QChar ch : letters) {
        const char16_t u = ch.toUpper().unicode();
        if (u < 'A' || u > 'Z') return -1;
        v = v * 26 + (u - 'A' + 1);
    }
    return v - 1 < Sheet::kMaxColumns ? v - 1 : -1;
}

QString columnName(int index)
{
    if (index < 0) return QString();
    QString s;
    int n = index + 1;
    while (n > 0) {
        // Subtracting 1 before each division accounts for the missing zero digit: index 27 starts
        // as n = 28, giving B, then n = 1, giving A, so "AB".
        const int rem = (n - 1) % 26;
        s.prepend(QChar(char16_t('A' + rem)));
        n = (n - 1) / 26;
    }
    return s;
}

bool parseCellReference(const QString& reference, int* row, int* column)
{
    // Letters, then digits, and nothing else: "B12" gives row 11, column 1, while "B", "12" and
    // "$B$12" are refused. The outputs are written only on success and must not be null.
    int i = 0;
    while (i < reference.size() && reference[i].isLetter()) ++i;
    if (i == 0 || i == reference.size()) return false;
    const int c = columnIndex(reference.left(i));
    if (c < 0) return false;
    qint64 r = 0;
    for (int j = i; j < reference.size(); ++j) {
        const char16_t u = reference[j].unicode();
        if (u < '0' || u > '9') return false;
        r = r * 10 + (u - '0');
        // Tested at each digit, so a long run of digits cannot overflow r.
        if (r > Sheet::kMaxRows) return false;
    }
    // Rows count from 1 in a reference, so "A0" names no cell.
    if (r < 1) return false;
    *row = int(r - 1);
    *column = c;
    return true;
}

QString generalNumberText(double v)
{
    if (!std::isfinite(v)) return QStringLiteral("#NUM!");
    // Below 1e15 a whole number has at most 15 digits, is exact in a double and fits the buffer
    // with its sign. Larger ones take the general path, where 1e15 reads "1e+15".
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        // Written here rather than by QString::number: a sheet of a few
        // thousand rows holds tens of thousands of whole numbers.
        char16_t digits[20];
        int at = 20;
        const bool negative = v < 0;
        quint64 n = quint64(negative ? -qint64(v) : qint64(v));
        // The digits are filled in from the end of the buffer, and the do loop runs at least once
        // so that 0 gives "0". For -42 it writes 2, then 4, then the sign, leaving at = 17 and a
        // length of 3.
        do {
            digits[--at] = char16_t(u'0' + n % 10);
            n /= 10;
        } while (n);
        if (negative) digits[--at] = u'-';
        return QString(reinterpret_cast<const QChar*>(digits + at), 20 - at);
    }
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as "0,3", with the decimal
    // comma.
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// ---------------------------------------------------------------- shared by the readers

namespace detail {

void throwDamaged(const QString& displayName, const QString& reason)
{
    // Both values go into one arg call, so a "%2" inside the file name is not taken for the
    // reason's place.
    throw WorkbookError(
        QStringLiteral("Registrul de lucru „%1” este deteriorat şi nu poate fi citit (%2).").arg(displayName, reason));
}

void throwNotWorkbook(const QString& displayName)
{
    throw WorkbookError(QStringLiteral("Fişierul „%1” nu este un registru de lucru Excel (.xls sau .xlsx).").arg(displayName));
}

void throwTooLarge(const QString& displayName)
{
    throw WorkbookError(QStringLiteral("Registrul de lucru „%1” este prea mare pentru a fi citit.").arg(displayName));
}

void throwEncrypted(const QString& displayName)
{
    throw WorkbookError(QStringLiteral("Registrul de lucru „%1” este protejat cu parolă. Salvaţi-l fără parolă şi "
                                       "încercaţi din nou.")
                            .arg(displayName));
}

DateKind dateKindOfBuiltinFormat(int id)
{
    // The ranges do not overlap, so the order of the tests does not matter; any other id is None.
    if (id >= 14 && id <= 17) return DateKind::Date;
    if (id == 22) return DateKind::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return DateKind::Time;
    if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return DateKind::Date;  // East Asian date formats
    return DateKind::None;
}

// Collects which letters occur outside literals and brackets, then decides at the end, because "m"
// means month or minutes depending on the rest. An unclosed quote or bracket stops the scan and
// keeps what was found so far.
DateKind dateKindOfFormatCode(const QString& code)
{
    bool date = false, time = false, month = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (ch == QLatin1Char(';')) break;  // only the section for positive numbers counts
        // Quoted text is skipped whole, so the letters of a unit or a word are not read as date
        // letters.
        if (ch == QLatin1Char('"')) {
            const int end = code.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0) break;
            i = end;
            continue;
        }
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            ++i;  // the next character is literal, padding or fill
            continue;
        }
        if (ch == QLatin1Char('[')) {
            const int end = code.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0) break;
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            // [h], [mm], [ss]: elapsed time; anything else is a colour, a
            // condition or a locale.
            if (!inside.isEmpty() && inside.count(inside[0]) == inside.size() &&
                (inside[0] == QLatin1Char('h') || inside[0] == QLatin1Char('m') || inside[0] == QLatin1Char('s')))
                time = true;
            i = end;
            continue;
        }
        switch (ch.toLower().unicode()) {
        case 'y':
        case 'd': date = true; break;
        case 'h':
        case 's': time = true; break;
        case 'm': month = true; break;
        default: break;
        }
    }
    // "mm" counts as a month only when no time letter was seen: "mm/yyyy" is a date, "h:mm" a
    // time, and "dd/mm/yyyy h:mm" both.
    if (month && !time) date = true;
    if (date && time) return DateKind::DateTime;
    if (date) return DateKind::Date;
    if (time) return DateKind::Time;
    return DateKind::None;
}

QString serialToText(double serial, DateKind kind, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return QString();
    qint64 days = qint64(std::floor(serial));
    qint64 secs = qint64(std::llround((serial - double(days)) * 86400.0));
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes day 2 at 00:00:00
    // instead of day 1.
    if (secs >= 86400) {
        ++days;
        secs -= 86400;
    }
    const QString time = QTime(0, 0).addSecs(int(secs)).toString(QStringLiteral("HH:mm:ss"));
    // A time shows only the fraction of the day, so 1.5 reads "12:00:00".
    if (kind == DateKind::Time) return time;
    QString date;
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(days).toString(QStringLiteral("dd.MM.yyyy"));
    } else if (days == 0) {
        date = QStringLiteral("00.01.1900");  // Excel's day zero
    } else if (days == 60) {
        date = QStringLiteral("29.02.1900");  // the leap day Excel keeps for Lotus' sake
    } else {
        // The calendar has no 29.02.1900, so the base shifts by a day around serial 60: 59 gives
        // 28.02.1900 and 61 gives 01.03.1900.
        date = (days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30)).addDays(days).toString(QStringLiteral("dd.MM.yyyy"));
    }
    if (kind == DateKind::DateTime) return date + QLatin1Char(' ') + time;
    return date;
}

double textToSerial(const QString& text, DateKind kind)
{
    // A missing part reads as an empty text, so a date without a time means midnight, and a part
    // that does not parse adds nothing.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double serial = 0;
    QString timePart;
    if (kind == DateKind::Time) {
        timePart = parts.value(0);
    } else {
        const QDate d = QDate::fromString(parts.value(0), QStringLiteral("dd.MM.yyyy"));
        if (d.isValid()) {
            // Days before 01.03.1900 are one lower than the distance from 30.12.1899: 28.02.1900
            // is 60 days away and gives 59, while 01.03.1900 stays 61.
            const qint64 n = QDate(1899, 12, 30).daysTo(d);
            serial = double(n < 61 ? n - 1 : n);
        }
        timePart = parts.value(1);
    }
    const QTime t = QTime::fromString(timePart, QStringLiteral("HH:mm:ss"));
    if (t.isValid()) serial += QTime(0, 0).secsTo(t) / 86400.0;
    return serial;
}

}  // namespace detail

}  // namespace vel::workbook
