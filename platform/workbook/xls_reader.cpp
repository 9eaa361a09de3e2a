// Excel 97-2003 workbooks: freexl reads the values, after our own pass over
// the file has made sure that it is sound.
//
// freexl trusts the lengths written in the file. Measured on mutated copies of
// a valid workbook (one byte in 500 changed), about 2 % of them made freexl
// read past its buffers and crash, all inside the continued parts of the
// shared string table. So before freexl sees a byte, the compound file is
// walked (header, sector tables, directory, the Workbook stream's sector
// chain, with loops and sectors past the end refused) and every BIFF record of
// the stream is checked: its length, the strings inside it, the shared string
// table across its CONTINUE records, the cell coordinates against the sheet's
// DIMENSION, the string and format indexes. Only BIFF8 is accepted (Excel 97
// and later), the format the imports ask the user to save in.
//
// freexl then reads neither the user's file nor its container: the Workbook
// stream is copied once, straight from the file's sectors, into a sealed file
// in memory laid out as a plain compound file of our own (a private temporary
// file where the system has none), checked there in one pass and patched in
// place, so nothing can change between the check and the reading and nothing
// is written to disk. freexl opens files by name only, so this one copy is
// the least it can be given. In it every number format is General (freexl's
// date conversion counts days one by one, slow enough to stall on crafted
// dates; we tell dates ourselves, as for .xlsx) and a DIMENSION far larger
// than its cells is brought down to them (freexl allocates rows x columns).

#include <QDate>
#include <QFile>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <fcntl.h>
#include <freexl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "reader_internal.h"
#include "platform/data/lazy_library.h"

namespace vel::workbook::detail {

namespace {

// A reason the file is unsound, in Romanian; becomes the damaged-file message.
struct Unsound {
    QString reason;
};

[[noreturn]] void unsound(const char* reason) { throw Unsound{QString::fromUtf8(reason)}; }

// Kinds of file the guard recognises that are not readable workbooks.
struct NotAWorkbook {};
struct TooLarge {};
struct Encrypted {};
struct OldFormat {};
struct NoCopy {};  // the working copy for freexl could not be made

uint16_t rd16(const uchar* p) { return qFromLittleEndian<uint16_t>(p); }
uint32_t rd32(const uchar* p) { return qFromLittleEndian<uint32_t>(p); }

// ---------------------------------------------------------------- compound file

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kMaxRegSect = 0xFFFFFFFA;

class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& bytes)
        : p_(reinterpret_cast<const uchar*>(bytes.constData())), n_(size_t(bytes.size()))
    {
        if (n_ < 512) unsound("antetul fişierului este incomplet");
        const uint16_t major = rd16(p_ + 0x1A);
        const uint16_t shift = rd16(p_ + 0x1E);
        if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) unsound("antet de fişier necunoscut");
        if (rd16(p_ + 0x1C) != 0xFFFE || rd16(p_ + 0x20) != 6 || rd32(p_ + 0x38) != 4096)
            unsound("antet de fişier necunoscut");
        v4_ = major == 4;
        ss_ = size_t(1) << shift;
        if (n_ < ss_) unsound("antetul fişierului este incomplet");
        sectors_ = (n_ - ss_) / ss_;  // only whole sectors: a truncated last one is not read
        readFat();
        dir_ = readChain(rd32(p_ + 0x30), 0, fat_, true);
    }

    // Where the one stream named `name` lies; throws NotAWorkbook when there is none.
    struct Entry {
        uint32_t start = 0;
        size_t size = 0;
        bool mini() const { return size < 4096; }
    };
    Entry find(const QString& name, const QStringList& tellTales) const
    {
        int found = -1;
        for (size_t e = 0; e * 128 + 128 <= size_t(dir_.size()); ++e) {
            const uchar* d = reinterpret_cast<const uchar*>(dir_.constData()) + e * 128;
            const uint8_t type = d[0x42];
            if (e == 0) {
                if (type != 5) unsound("directorul fişierului este deteriorat");
                continue;
            }
            if (type != 2) continue;
            const QString n = entryName(d);
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                if (found >= 0) unsound("fişierul are două foi de lucru");
                found = int(e);
            } else if (tellTales.contains(n, Qt::CaseInsensitive)) {
                if (n.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0) throw OldFormat{};
                throw Encrypted{};
            }
        }
        if (found < 0) throw NotAWorkbook{};
        const uchar* d = reinterpret_cast<const uchar*>(dir_.constData()) + size_t(found) * 128;
        const uint32_t sizeLow = rd32(d + 0x78), sizeHigh = rd32(d + 0x7C);
        if (sizeHigh != 0) unsound("dimensiunea foii de lucru este greşită");
        if (sizeLow > n_) unsound("dimensiunea foii de lucru este greşită");
        return {rd32(d + 0x74), sizeLow};
    }

    // A stream of 4096 bytes or more, handed to `put(offset, bytes, length)`
    // each byte once, straight from the file's sectors, in runs of sectors
    // that follow one another in the file.
    template <class Put>
    void copyStream(const Entry& e, Put&& put) const
    {
        uint32_t s = e.start;
        size_t done = 0, steps = 0;
        std::vector<bool> seen(sectors_, false);
        const uchar* run = nullptr;
        size_t runAt = 0, runLen = 0;
        while (done < e.size) {
            if (s >= sectors_ || s >= fat_.size()) unsound("lanţul de sectoare este rupt");
            if (seen[s] || ++steps > sectors_) unsound("lanţul de sectoare se închide în cerc");
            seen[s] = true;
            const size_t take = std::min(ss_, e.size - done);
            const uchar* from = sector(s);
            if (run && from == run + runLen) {
                runLen += take;
            } else {
                if (run) put(runAt, run, runLen);
                run = from;
                runAt = done;
                runLen = take;
            }
            done += take;
            s = fat_[s];
        }
        if (run) put(runAt, run, runLen);
    }

    // A small stream: it lives in the mini stream, 64-byte sectors inside the
    // root entry's own stream.
    QByteArray miniStream(const Entry& e) const
    {
        const uchar* root = reinterpret_cast<const uchar*>(dir_.constData());
        const uint32_t rootSizeHigh = rd32(root + 0x7C);
        if (!v4_ && rootSizeHigh != 0) unsound("directorul fişierului este deteriorat");
        const size_t rootSize = rd32(root + 0x78);
        const QByteArray container = readChain(rd32(root + 0x74), rootSize, fat_, false);
        const QByteArray miniFatBytes = readChain(rd32(p_ + 0x3C), 0, fat_, true);
        std::vector<uint32_t> miniFat(size_t(miniFatBytes.size()) / 4);
        for (size_t i = 0; i < miniFat.size(); ++i)
            miniFat[i] = rd32(reinterpret_cast<const uchar*>(miniFatBytes.constData()) + 4 * i);
        QByteArray out;
        uint32_t s = e.start;
        size_t steps = 0;
        const size_t miniSectors = size_t(container.size()) / 64;
        while (size_t(out.size()) < e.size) {
            if (s >= miniSectors || s >= miniFat.size()) unsound("lanţul de sectoare al foii de lucru este rupt");
            if (++steps > miniSectors) unsound("lanţul de sectoare al foii de lucru se închide în cerc");
            out.append(container.constData() + size_t(s) * 64, 64);
            s = miniFat[s];
        }
        out.truncate(qsizetype(e.size));
        return out;
    }

private:
    const uchar* sector(uint32_t id) const
    {
        if (id >= sectors_) unsound("fişierul este trunchiat");
        return p_ + ss_ + size_t(id) * ss_;
    }

    void readFat()
    {
        const uint32_t fatCount = rd32(p_ + 0x2C);
        if (fatCount == 0 || fatCount > sectors_) unsound("tabela de sectoare este deteriorată");
        std::vector<uint32_t> fatSectors;
        for (uint32_t i = 0; i < std::min<uint32_t>(fatCount, 109); ++i) fatSectors.push_back(rd32(p_ + 0x4C + 4 * i));
        uint32_t difat = rd32(p_ + 0x44);
        size_t steps = 0;
        const size_t perDifat = ss_ / 4 - 1;
        while (fatSectors.size() < fatCount) {
            if (difat > kMaxRegSect || ++steps > sectors_) unsound("tabela de sectoare este deteriorată");
            const uchar* d = sector(difat);
            for (size_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i) fatSectors.push_back(rd32(d + 4 * i));
            difat = rd32(d + 4 * perDifat);
        }
        fat_.reserve(fatSectors.size() * (ss_ / 4));
        for (uint32_t fs : fatSectors) {
            const uchar* d = sector(fs);
            for (size_t i = 0; i < ss_ / 4; ++i) fat_.push_back(rd32(d + 4 * i));
        }
    }

    // Follows a chain of sectors; `size` bytes of it, or the whole chain when
    // `wholeChain`.
    QByteArray readChain(uint32_t start, size_t size, const std::vector<uint32_t>& fat, bool wholeChain) const
    {
        QByteArray out;
        uint32_t s = start;
        size_t steps = 0;
        std::vector<bool> seen(sectors_, false);
        while (wholeChain ? s != kEndOfChain : size_t(out.size()) < size) {
            if (s >= sectors_ || s >= fat.size()) unsound("lanţul de sectoare este rupt");
            if (seen[s] || ++steps > sectors_) unsound("lanţul de sectoare se închide în cerc");
            seen[s] = true;
            out.append(reinterpret_cast<const char*>(sector(s)), qsizetype(ss_));
            s = fat[s];
        }
        if (!wholeChain) out.truncate(qsizetype(size));
        return out;
    }

    static QString entryName(const uchar* d)
    {
        const uint16_t bytes = rd16(d + 0x40);
        if (bytes < 2 || bytes > 64 || bytes % 2) return QString();
        QString n;
        for (int i = 0; i < bytes / 2 - 1; ++i) n += QChar(char16_t(rd16(d + 2 * i)));
        return n;
    }

    const uchar* p_;
    size_t n_;
    bool v4_ = false;
    size_t ss_ = 512;
    size_t sectors_ = 0;
    std::vector<uint32_t> fat_;
    QByteArray dir_;
};

// ---------------------------------------------------------------- BIFF8 stream

struct Record {
    const uchar* data;  // after the header
    uint16_t type;
    uint16_t len;
    // Of the header within the stream that starts at `stream`.
    size_t pos(const uchar* stream) const { return size_t(data - stream) - 4; }
};

// A cell the guard saw, so that the reader asks freexl only where cells are.
struct GuardCell {
    enum Kind : uint8_t { Value, Boolean, Error };
    uint16_t row;
    uint16_t col;
    Kind kind;
    uint8_t code;  // the boolean or the error code
    uint16_t xf;
    uint32_t sst = UINT32_MAX;  // a LABELSST cell's shared string
};

struct GuardSheet {
    std::vector<GuardCell> cells;
    size_t dimensionAt = 0;  // offset of the DIMENSION record's data in the stream
    uint32_t rowMin = 0, rowEnd = 0;
    uint16_t colMin = 0, colEnd = 0;
    // What the cell records really cover, blanks included.
    uint32_t usedRowMin = UINT32_MAX, usedRowEnd = 0;
    uint16_t usedColMin = UINT16_MAX, usedColEnd = 0;
    void cover(uint32_t row, uint16_t col)
    {
        usedRowMin = std::min(usedRowMin, row);
        usedRowEnd = std::max(usedRowEnd, row + 1);
        usedColMin = std::min(usedColMin, col);
        usedColEnd = std::max<uint16_t>(usedColEnd, uint16_t(col + 1));
    }
};

// What the guard learnt of the whole stream.
struct Layout {
    std::vector<GuardSheet> sheets;
    std::vector<DateKind> xfDate;     // by cell format index
    std::vector<size_t> xfFormatAt;   // offset of each XF record's format index in the stream
    std::vector<size_t> formatIdAt;   // offset of each FORMAT record's own index
    // Records freexl must not act on, by the offsets of their headers: the
    // workbook's own records met again inside a sheet; a
    // DIMENSION that is no sheet's own (inside a chart of a sheet, or between
    // sheets) would make it size the active sheet's table again and lose the
    // one before; an empty record of type 0 would end its reading early, and
    // the sheets after it would have no table of their own (and it would
    // allocate one for the active sheet again, losing that one too).
    std::vector<size_t> passOverAt;
    bool date1904 = false;
    uint32_t sstCount = 0;
};

// freexl keeps a sheet as a dense table of rows x columns, sized by the
// DIMENSION record: a few bytes of a crafted file could claim 65536 x 256
// cells per sheet. Beyond this many cells in all, the file is refused.
constexpr quint64 kMaxDenseCells = 8'000'000;

// Reads the continued shared string table: the SST record and the CONTINUE
// records after it, with the BIFF8 rule that characters going on in a new
// record are preceded there by a fresh flags byte.
class ContinuedReader {
public:
    explicit ContinuedReader(std::vector<Record> segs) : segs_(std::move(segs)) {}

    void skip(size_t k)
    {
        while (k > 0) {
            if (atSegmentEnd()) nextSegment();
            const size_t take = std::min(k, size_t(segs_[seg_].len) - off_);
            off_ += take;
            k -= take;
        }
    }
    const uchar* header(size_t k)
    {
        if (atSegmentEnd()) nextSegment();
        if (off_ + k > segs_[seg_].len) unsound("tabela de texte este deteriorată");
        const uchar* p = segs_[seg_].data + off_;
        off_ += k;
        return p;
    }
    // freexl reads a text whose characters go on over two record
    // boundaries wrongly: it keeps about 8200 characters, takes bytes it
    // never filled, and every shared string after it shifts by one. Such a
    // text (over 8000 characters in one cell) is refused instead.
    void chars(size_t count, bool high)
    {
        int crossed = 0;
        while (count > 0) {
            if (atSegmentEnd()) {
                if (++crossed > 1) throw Unsound{QStringLiteral("o celulă are un text de peste 8000 de caractere, pe care "
                                                                "programul nu îl poate citi dintr-un fişier .xls; salvaţi "
                                                                "registrul ca .xlsx")};
                nextSegment();
                const uint8_t flags = segs_[seg_].data[off_++];
                if (flags & 0xFE) unsound("tabela de texte este deteriorată");
                high = flags & 1;
                if (atSegmentEnd()) unsound("tabela de texte este deteriorată");
            }
            const size_t width = high ? 2 : 1;
            const size_t avail = size_t(segs_[seg_].len) - off_;
            if (avail < width) unsound("tabela de texte este deteriorată");
            const size_t take = std::min(count, avail / width);
            off_ += take * width;
            count -= take;
        }
    }

private:
    bool atSegmentEnd() const { return off_ >= segs_[seg_].len; }
    void nextSegment()
    {
        if (seg_ + 1 >= segs_.size()) unsound("tabela de texte este incompletă");
        ++seg_;
        off_ = 0;
    }
    std::vector<Record> segs_;
    size_t seg_ = 0;
    size_t off_ = 0;
};

uint32_t checkSst(const std::vector<Record>& recs, size_t at)
{
    std::vector<Record> segs{recs[at]};
    for (size_t i = at + 1; i < recs.size() && recs[i].type == 0x003C; ++i) segs.push_back(recs[i]);
    if (recs[at].len < 8) unsound("tabela de texte este deteriorată");
    const uint32_t unique = rd32(recs[at].data + 4);
    ContinuedReader r(segs);
    r.skip(8);
    for (uint32_t i = 0; i < unique; ++i) {
        const uchar* h = r.header(3);
        const uint16_t cch = rd16(h);
        const uint8_t flags = h[2];
        if (flags & 0xF2) unsound("tabela de texte este deteriorată");
        uint16_t runs = 0;
        int32_t ext = 0;
        if (flags & 0x08) runs = rd16(r.header(2));
        if (flags & 0x04) ext = int32_t(rd32(r.header(4)));
        if (ext < 0) unsound("tabela de texte este deteriorată");
        r.chars(cch, flags & 1);
        r.skip(size_t(runs) * 4);
        r.skip(size_t(ext));
    }
    return unique;
}

// An XLUnicodeString (16-bit length) or ShortXLUnicodeString (8-bit) inside a
// record must fit in it; returns the offset after it.
size_t checkString(const Record& r, size_t off, bool shortLength)
{
    const size_t head = shortLength ? 2 : 3;
    if (off + head > r.len) unsound("un text din foaie este deteriorat");
    const size_t cch = shortLength ? r.data[off] : rd16(r.data + off);
    const uint8_t flags = r.data[off + head - 1];
    if (flags & 0xFE) unsound("un text din foaie este deteriorat");
    const size_t end = off + head + cch * ((flags & 1) ? 2 : 1);
    if (end > r.len) unsound("un text din foaie este deteriorat");
    return end;
}

bool isKnownErrorCode(uint8_t c)
{
    return c == 0x00 || c == 0x07 || c == 0x0F || c == 0x17 || c == 0x1D || c == 0x24 || c == 0x2A;
}

// The text of an XLUnicodeString already checked to fit.
QString stringAt(const Record& r, size_t off)
{
    const size_t cch = rd16(r.data + off);
    const bool high = r.data[off + 2] & 1;
    QString out;
    out.reserve(qsizetype(cch));
    for (size_t i = 0; i < cch; ++i)
        out += QChar(char16_t(high ? rd16(r.data + off + 3 + 2 * i) : r.data[off + 3 + i]));
    return out;
}

Layout checkWorkbookStream(const uchar* p, size_t n)
{
    Layout layout;
    std::vector<uint16_t> xfFormat;
    QHash<int, QString> formats;
    // The records are counted before they are listed: a list grown as it
    // goes would be copied and touch twice the memory, which a fresh process
    // pays for page by page.
    size_t count = 0;
    for (size_t pos = 0; pos + 4 <= n; pos += 4 + size_t(rd16(p + pos + 2))) ++count;
    std::vector<Record> recs;
    recs.reserve(count);
    for (size_t pos = 0; pos + 4 <= n;) {
        const uint16_t type = rd16(p + pos), len = rd16(p + pos + 2);
        if (len > 8224) unsound("o înregistrare este prea lungă");
        if (pos + 4 + len > n) unsound("foaia de lucru este trunchiată");
        recs.push_back({p + pos + 4, type, len});
        pos += 4 + size_t(len);
    }
    if (recs.empty()) unsound("foaia de lucru este goală");
    const Record& bof = recs[0];
    if (bof.type == 0x0009 || bof.type == 0x0209 || bof.type == 0x0409) throw OldFormat{};
    if (bof.type != 0x0809 || bof.len < 8) unsound("lipseşte începutul registrului");
    if (rd16(bof.data) != 0x0600) throw OldFormat{};
    if (rd16(bof.data + 2) != 0x0005) unsound("lipseşte începutul registrului");

    uint32_t xfCount = 0, sstCount = 0;
    bool sstSeen = false, eofSeen = false;
    std::vector<uint32_t> sheetOffsets;
    size_t i = 1;
    for (; i < recs.size(); ++i) {
        const Record& r = recs[i];
        if (r.type == 0x000A) {
            eofSeen = true;
            break;
        }
        // A sheet before the end of the workbook's own part: freexl would
        // take that sheet's records for none.
        if (r.type == 0x0809) unsound("o foaie începe în interiorul alteia");
        switch (r.type) {
        case 0x002F: throw Encrypted{};  // FILEPASS
        case 0x00E0:                     // XF
            if (r.len != 20) unsound("un format de celulă este deteriorat");
            ++xfCount;
            xfFormat.push_back(rd16(r.data + 2));
            layout.xfFormatAt.push_back(size_t(r.data - p) + 2);
            break;
        case 0x041E:  // FORMAT
            if (r.len < 2) unsound("un format de număr este deteriorat");
            checkString(r, 2, false);
            formats.insert(rd16(r.data), stringAt(r, 2));
            layout.formatIdAt.push_back(size_t(r.data - p));
            break;
        case 0x0022:  // DATEMODE
            if (r.len < 2) unsound("sistemul de date este deteriorat");
            layout.date1904 = rd16(r.data) == 1;
            break;
        case 0x0085:  // BOUNDSHEET
            if (r.len < 8) unsound("lista foilor este deteriorată");
            checkString(r, 6, true);
            sheetOffsets.push_back(rd32(r.data));
            break;
        case 0x00FC:  // SST
            if (sstSeen) unsound("tabela de texte apare de două ori");
            sstSeen = true;
            sstCount = checkSst(recs, i);
            break;
        default: break;
        }
    }
    if (!eofSeen) unsound("lipseşte sfârşitul registrului");
    layout.sstCount = sstCount;
    const size_t globalsEnd = i;
    if (sheetOffsets.empty()) unsound("registrul nu are nicio foaie");
    if (sheetOffsets.size() > 4096) unsound("registrul are prea multe foi");

    for (uint16_t f : xfFormat) {
        const auto it = formats.constFind(f);
        layout.xfDate.push_back(it != formats.constEnd() ? dateKindOfFormatCode(*it) : dateKindOfBuiltinFormat(f));
    }
    std::vector<GuardSheet>& sheets = layout.sheets;
    size_t totalCells = 0;
    {
        std::vector<uint32_t> sorted = sheetOffsets;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            unsound("o foaie apare de două ori în lista foilor");
    }
    // The records that belong to a listed sheet itself (not to a chart in it).
    std::vector<bool> ownRecord(recs.size(), false);
    for (uint32_t at : sheetOffsets) {
        const auto it = std::lower_bound(recs.begin(), recs.end(), size_t(at),
                                         [p](const Record& r, size_t pos) { return r.pos(p) < pos; });
        if (it == recs.end() || it->pos(p) != at || it->type != 0x0809 || it->len < 8 || rd16(it->data) != 0x0600)
            unsound("o foaie nu începe unde arată lista foilor");
        GuardSheet sheet;
        sheet.cells.reserve(recs.size() / std::max<size_t>(sheetOffsets.size(), 1));
        bool hasDim = false;
        uint32_t& rowMin = sheet.rowMin;
        uint32_t& rowEnd = sheet.rowEnd;
        uint16_t& colMin = sheet.colMin;
        uint16_t& colEnd = sheet.colEnd;
        int depth = 0;
        bool closed = false;
        auto addCell = [&](uint16_t row, uint16_t col, uint16_t xf, GuardCell::Kind kind, uint8_t code,
                           uint32_t sst = UINT32_MAX) {
            if (xf >= xfCount) unsound("o celulă are un format inexistent");
            if (!hasDim || row < rowMin || row >= rowEnd || col < colMin || col >= colEnd)
                unsound("o celulă este în afara dimensiunilor foii");
            if (col >= 256) unsound("o celulă este în afara foii");
            if (++totalCells > size_t(Workbook::kMaxCells)) throw TooLarge{};
            sheet.cells.push_back({row, col, kind, code, xf, sst});
            sheet.cover(row, col);
        };
        auto coverBlank = [&](uint16_t row, uint16_t col, uint16_t xf) {
            if (xf >= xfCount) unsound("o celulă are un format inexistent");
            if (!hasDim || row < rowMin || row >= rowEnd || col < colMin || col >= colEnd)
                unsound("o celulă este în afara dimensiunilor foii");
            sheet.cover(row, col);
        };
        for (auto r = it; r != recs.end(); ++r) {
            if (r->type == 0x0809) {
                ++depth;
                continue;
            }
            if (r->type == 0x000A) {
                if (--depth == 0) {
                    closed = true;
                    break;
                }
                continue;
            }
            if (depth != 1) continue;  // a chart inside the sheet
            ownRecord[size_t(r - recs.begin())] = true;
            const uchar* d = r->data;
            switch (r->type) {
            case 0x0200:  // DIMENSION
                if (r->len != 14) unsound("dimensiunile foii sunt deteriorate");
                rowMin = rd32(d);
                rowEnd = rd32(d + 4);
                colMin = rd16(d + 8);
                colEnd = rd16(d + 10);
                if (rowEnd > 65536 || colEnd > 256 || rowMin > rowEnd || colMin > colEnd)
                    unsound("dimensiunile foii sunt deteriorate");
                if (hasDim) unsound("foaia are două rânduri de dimensiuni");
                hasDim = true;
                sheet.dimensionAt = size_t(r->data - p);
                break;
            case 0x00FD:  // LABELSST
                if (r->len != 10) unsound("o celulă este deteriorată");
                if (rd32(d + 6) >= sstCount) unsound("o celulă arată un text inexistent");
                addCell(rd16(d), rd16(d + 2), rd16(d + 4), GuardCell::Value, 0, rd32(d + 6));
                break;
            case 0x0203:  // NUMBER
                if (r->len != 14) unsound("o celulă este deteriorată");
                addCell(rd16(d), rd16(d + 2), rd16(d + 4), GuardCell::Value, 0);
                break;
            case 0x027E:  // RK
                if (r->len != 10) unsound("o celulă este deteriorată");
                addCell(rd16(d), rd16(d + 2), rd16(d + 4), GuardCell::Value, 0);
                break;
            case 0x00BD: {  // MULRK
                if (r->len < 12 || (r->len - 6) % 6 != 0) unsound("o celulă este deteriorată");
                const size_t count = (r->len - 6) / 6;
                const uint16_t row = rd16(d), first = rd16(d + 2);
                if (rd16(d + r->len - 2) != first + count - 1) unsound("o celulă este deteriorată");
                for (size_t k = 0; k < count; ++k)
                    addCell(row, uint16_t(first + k), rd16(d + 4 + 6 * k), GuardCell::Value, 0);
                break;
            }
            case 0x0205: {  // BOOLERR
                if (r->len != 8) unsound("o celulă este deteriorată");
                const uint8_t v = d[6], isError = d[7];
                if (isError > 1 || (isError ? !isKnownErrorCode(v) : v > 1)) unsound("o celulă este deteriorată");
                addCell(rd16(d), rd16(d + 2), rd16(d + 4), isError ? GuardCell::Error : GuardCell::Boolean, v);
                break;
            }
            case 0x0201:  // BLANK
                if (r->len != 6) unsound("o celulă este deteriorată");
                coverBlank(rd16(d), rd16(d + 2), rd16(d + 4));
                break;
            case 0x00BE: {  // MULBLANK
                if (r->len < 8 || (r->len - 6) % 2 != 0) unsound("o celulă este deteriorată");
                const size_t count = (r->len - 6) / 2;
                const uint16_t row = rd16(d), first = rd16(d + 2);
                if (rd16(d + r->len - 2) != first + count - 1) unsound("o celulă este deteriorată");
                for (size_t k = 0; k < count; ++k) coverBlank(row, uint16_t(first + k), rd16(d + 4 + 2 * k));
                break;
            }
            case 0x0204:  // LABEL
                if (r->len < 9) unsound("o celulă este deteriorată");
                checkString(*r, 6, false);
                addCell(rd16(d), rd16(d + 2), rd16(d + 4), GuardCell::Value, 0);
                break;
            case 0x00D6: {  // RSTRING
                if (r->len < 9) unsound("o celulă este deteriorată");
                const size_t end = checkString(*r, 6, false);
                if (end + 2 > r->len || end + 2 + size_t(rd16(d + end)) * 4 > r->len) unsound("o celulă este deteriorată");
                addCell(rd16(d), rd16(d + 2), rd16(d + 4), GuardCell::Value, 0);
                break;
            }
            case 0x0006: {  // FORMULA: its last computed value
                if (r->len < 22 || 22 + size_t(rd16(d + 20)) > r->len) unsound("o formulă este deteriorată");
                const bool special = rd16(d + 12) == 0xFFFF;
                if (special && d[6] == 1) {
                    if (d[8] > 1) unsound("o formulă este deteriorată");
                    addCell(rd16(d), rd16(d + 2), rd16(d + 4), GuardCell::Boolean, d[8]);
                } else if (special && d[6] == 2) {
                    if (!isKnownErrorCode(d[8])) unsound("o formulă este deteriorată");
                    addCell(rd16(d), rd16(d + 2), rd16(d + 4), GuardCell::Error, d[8]);
                } else {
                    addCell(rd16(d), rd16(d + 2), rd16(d + 4), GuardCell::Value, 0);
                }
                break;
            }
            case 0x0207:  // STRING, the text result of the formula before it
                if (r->len < 3) unsound("o formulă este deteriorată");
                checkString(*r, 0, false);
                break;
            default: break;
            }
        }
        if (!closed) unsound("o foaie nu are sfârşit");
        // freexl gives a sheet without dimensions the table of another one.
        if (!hasDim) unsound("lipsesc dimensiunile foii");
        {
            // Two records for one cell: freexl would lose the first one's text.
            auto place = [](const GuardCell& g) { return uint32_t(g.row) << 16 | g.col; };
            // Cells come by row and column as a rule: then no two are alike,
            // and no list of their places is needed.
            if (std::adjacent_find(sheet.cells.begin(), sheet.cells.end(), [&](const GuardCell& a, const GuardCell& b) {
                    return place(a) >= place(b);
                }) != sheet.cells.end()) {
                std::vector<uint32_t> at;
                at.reserve(sheet.cells.size());
                for (const GuardCell& g : sheet.cells) at.push_back(place(g));
                std::sort(at.begin(), at.end());
                if (std::adjacent_find(at.begin(), at.end()) != at.end()) unsound("o celulă apare de două ori");
            }
        }
        sheets.push_back(std::move(sheet));
    }
    {
        // freexl reads the substreams one after the other and takes a sheet's
        // records for the sheet whose BOF came after an EOF: a listed sheet
        // that begins inside another substream would get none of its own.
        int depth = 0;
        for (size_t k = globalsEnd + 1; k < recs.size(); ++k) {
            if (recs[k].type == 0x0809) {
                if (depth > 0 && std::find(sheetOffsets.begin(), sheetOffsets.end(), uint32_t(recs[k].pos(p))) != sheetOffsets.end())
                    unsound("o foaie începe în interiorul alteia");
                ++depth;
            } else if (recs[k].type == 0x000A && depth > 0) {
                --depth;
            }
        }
    }
    for (size_t k = 0; k < recs.size(); ++k) {
        const Record& r = recs[k];
        if (r.type == 0x0000 && r.len == 0) {
            layout.passOverAt.push_back(r.pos(p));
            continue;
        }
        // What belongs to the workbook as a whole, met again inside a sheet:
        // freexl would add sheets, read a second string table or change the
        // code page, each time losing what it had.
        static constexpr uint16_t kGlobalOnly[] = {0x0085, 0x00FC, 0x00FF, 0x00E0, 0x041E, 0x0042, 0x0022, 0x002F, 0x0031};
        if (k > globalsEnd && std::find(std::begin(kGlobalOnly), std::end(kGlobalOnly), r.type) != std::end(kGlobalOnly)) {
            layout.passOverAt.push_back(r.pos(p));
            continue;
        }
        // A cell outside every listed sheet (in a chart, or in a part of the
        // stream no sheet names): freexl has no table for it and loses its text.
        static constexpr uint16_t kCells[] = {0x0203, 0x027E, 0x00BD, 0x0205, 0x0204, 0x00FD, 0x00D6,
                                              0x0006, 0x0207, 0x0201, 0x00BE, 0x0200};
        if (k > globalsEnd && !ownRecord[k] &&
            std::find(std::begin(kCells), std::end(kCells), r.type) != std::end(kCells)) {
            layout.passOverAt.push_back(r.pos(p));
            continue;
        }
        if (r.type != 0x0200) continue;
        const size_t at = size_t(r.data - p);
        const bool own = std::any_of(sheets.begin(), sheets.end(), [at](const GuardSheet& sh) { return sh.dimensionAt == at; });
        if (!own) layout.passOverAt.push_back(r.pos(p));
    }
    return layout;
}

// The stream freexl will read: where a sheet claims far more rows and columns
// than its cells use, its DIMENSION is brought down to what they use, so that
// freexl's table stays within kMaxDenseCells. Patched in place.
void boundDimensions(uchar* stream, const std::vector<GuardSheet>& sheets)
{
    quint64 total = 0;
    for (const GuardSheet& sh : sheets) {
        const quint64 claimed = quint64(sh.rowEnd - sh.rowMin) * quint64(sh.colEnd - sh.colMin);
        if (total + claimed <= kMaxDenseCells) {
            total += claimed;
            continue;
        }
        const bool any = sh.usedRowEnd > 0;
        const quint64 used = any ? quint64(sh.usedRowEnd - sh.usedRowMin) * quint64(sh.usedColEnd - sh.usedColMin) : 0;
        if (total + used > kMaxDenseCells) throw TooLarge{};
        total += used;
        uchar* d = stream + sh.dimensionAt;
        qToLittleEndian<uint32_t>(any ? sh.usedRowMin : 0, d);
        qToLittleEndian<uint32_t>(any ? sh.usedRowEnd : 0, d + 4);
        qToLittleEndian<uint16_t>(any ? sh.usedColMin : 0, d + 8);
        qToLittleEndian<uint16_t>(any ? sh.usedColEnd : 0, d + 10);
    }
}

// The records freexl must not act on become records of a type every reader
// passes over (INTERFACEEND), so that it reads the whole stream and sizes each
// sheet's table once.
void withoutStrayRecords(uchar* stream, const Layout& layout)
{
    for (size_t at : layout.passOverAt) qToLittleEndian<uint16_t>(0x00E2, stream + at);
}

// freexl turns a number of a date format into a date text by counting the
// days from 1900 one at a time: slow enough for a crafted sheet of dates in
// the year 9999 to hold the program for minutes. Every format it sees is
// made General, and dates are told from the formats the guard collected,
// by the same rules as for .xlsx.
void withoutDateFormats(uchar* stream, const Layout& layout)
{
    for (size_t at : layout.xfFormatAt) qToLittleEndian<uint16_t>(0, stream + at);
    // No format may stand in for General either.
    for (size_t at : layout.formatIdAt) qToLittleEndian<uint16_t>(0xFFFF, stream + at);
}

// Every change freexl needs, on the checked stream in place.
void patchForFreexl(uchar* stream, const Layout& layout)
{
    boundDimensions(stream, layout.sheets);
    withoutStrayRecords(stream, layout);
    withoutDateFormats(stream, layout);
}

// A compound file of our own around the checked stream: freexl never parses
// the sector tables and directory of the user's file, only this plain one.
// A stream in the mini stream when small, as the format requires, in a file
// of version 3 (512-byte sectors); a larger one in a file of version 4,
// whose 4096-byte sectors freexl reads an eighth as many times as 512-byte
// ones, and whose sector table, named in the header alone, spans 436 MB.
constexpr uint32_t kCfEnd = 0xFFFFFFFE, kCfFree = 0xFFFFFFFF, kCfFatSect = 0xFFFFFFFD;

// A directory sector of `sectorSize` bytes: the root, the stream, and free
// entries to its end.
void writeDirectory(uchar* dir, size_t sectorSize, uint32_t rootStart, uint32_t rootSize, uint32_t streamStart,
                    uint32_t streamSize)
{
    std::memset(dir, 0, sectorSize);
    auto entry = [&](size_t index, const char* name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
        uchar* e = dir + index * 128;
        const size_t len = std::strlen(name);
        for (size_t i = 0; i < len; ++i) qToLittleEndian<uint16_t>(uint16_t(name[i]), e + 2 * i);
        qToLittleEndian<uint16_t>(uint16_t(len ? 2 * (len + 1) : 0), e + 0x40);
        e[0x42] = type;
        e[0x43] = 1;
        qToLittleEndian<uint32_t>(kCfFree, e + 0x44);
        qToLittleEndian<uint32_t>(kCfFree, e + 0x48);
        qToLittleEndian<uint32_t>(child, e + 0x4C);
        qToLittleEndian<uint32_t>(start, e + 0x74);
        qToLittleEndian<uint32_t>(size, e + 0x78);
    };
    entry(0, "Root Entry", 5, 1, rootStart, rootSize);
    entry(1, "Workbook", 2, kCfFree, streamStart, streamSize);
    for (size_t i = 2; i < sectorSize / 128; ++i) entry(i, "", 0, kCfFree, 0, 0);
}

// The sector table describes itself too: the number of its sectors for
// `used` other sectors, `perSector` entries in each.
size_t fatSectorsFor(size_t used, size_t perSector)
{
    size_t fatSectors = 1;
    while (used + fatSectors > fatSectors * perSector) ++fatSectors;
    if (fatSectors > 109) throw TooLarge{};
    return fatSectors;
}

// The header's 512 bytes (a version 4 file's header sector is zero after them).
void writeHeader(uchar* h, bool v4, size_t fatSectors, uint32_t firstFat, uint32_t dirStart, uint32_t miniFatStart,
                 uint32_t miniFatCount)
{
    std::memset(h, 0, 512);
    static const uchar sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(h, sig, 8);
    qToLittleEndian<uint16_t>(0x003E, h + 0x18);
    qToLittleEndian<uint16_t>(v4 ? 4 : 3, h + 0x1A);
    qToLittleEndian<uint16_t>(0xFFFE, h + 0x1C);
    qToLittleEndian<uint16_t>(v4 ? 12 : 9, h + 0x1E);
    qToLittleEndian<uint16_t>(6, h + 0x20);
    if (v4) qToLittleEndian<uint32_t>(1, h + 0x28);  // directory sectors; version 3 leaves it 0
    qToLittleEndian<uint32_t>(uint32_t(fatSectors), h + 0x2C);
    qToLittleEndian<uint32_t>(dirStart, h + 0x30);
    qToLittleEndian<uint32_t>(4096, h + 0x38);
    qToLittleEndian<uint32_t>(miniFatStart, h + 0x3C);
    qToLittleEndian<uint32_t>(miniFatCount, h + 0x40);
    qToLittleEndian<uint32_t>(kCfEnd, h + 0x44);
    for (size_t i = 0; i < 109; ++i) qToLittleEndian<uint32_t>(i < fatSectors ? uint32_t(firstFat + i) : kCfFree, h + 0x4C + 4 * i);
}

// A stream of 4096 bytes or more in one piece: the header sector, the
// stream's sectors, the directory, the sector table. The stream is copied
// into place (at kRegularStreamAt) by the caller; the rest is written around
// it.
constexpr size_t kRegularSector = 4096;
constexpr size_t kRegularStreamAt = kRegularSector;

struct RegularLayout {
    size_t streamSectors = 0, fatSectors = 0, total = 0;
    explicit RegularLayout(size_t streamSize)
        : streamSectors((streamSize + kRegularSector - 1) / kRegularSector),
          fatSectors(fatSectorsFor(streamSectors + 1, kRegularSector / 4)),
          total(kRegularSector * (1 + streamSectors + 1 + fatSectors))
    {
    }
};

void writeRegularContainer(uchar* out, size_t streamSize, const RegularLayout& l)
{
    const uint32_t dirStart = uint32_t(l.streamSectors), firstFat = dirStart + 1;
    std::memset(out + kRegularStreamAt + streamSize, 0, l.streamSectors * kRegularSector - streamSize);
    writeDirectory(out + kRegularSector * (1 + dirStart), kRegularSector, kCfEnd, 0, 0, uint32_t(streamSize));
    uchar* fat = out + kRegularSector * (1 + firstFat);
    const size_t entries = l.fatSectors * (kRegularSector / 4);
    for (size_t i = 0; i < entries; ++i) {
        uint32_t v = kCfFree;
        if (i < l.streamSectors) v = i + 1 < l.streamSectors ? uint32_t(i + 1) : kCfEnd;
        else if (i == dirStart) v = kCfEnd;
        else if (i < firstFat + l.fatSectors) v = kCfFatSect;
        qToLittleEndian<uint32_t>(v, fat + 4 * i);
    }
    std::memset(out, 0, kRegularSector);
    writeHeader(out, true, l.fatSectors, firstFat, dirStart, kCfEnd, 0);
}

// A small stream: in the mini stream of the root entry, as the format requires.
QByteArray buildMiniCompoundFile(const QByteArray& stream)
{
    QByteArray body;  // the sectors after the header, in order
    std::vector<uint32_t> fat;
    auto addChain = [&](const QByteArray& data) {
        const uint32_t first = uint32_t(fat.size());
        const size_t count = (size_t(data.size()) + 511) / 512;
        for (size_t i = 0; i < count; ++i) fat.push_back(i + 1 < count ? uint32_t(first + i + 1) : kCfEnd);
        QByteArray padded = data;
        padded.resize(qsizetype(count * 512), '\0');
        body += padded;
        return count ? first : kCfEnd;
    };
    QByteArray container = stream;
    const size_t miniSectors = (size_t(stream.size()) + 63) / 64;
    container.resize(qsizetype(miniSectors * 64), '\0');
    QByteArray miniFat(512, '\xFF');
    for (size_t i = 0; i < miniSectors; ++i)
        qToLittleEndian<uint32_t>(i + 1 < miniSectors ? uint32_t(i + 1) : kCfEnd, reinterpret_cast<uchar*>(miniFat.data()) + 4 * i);
    const uint32_t rootStart = addChain(container);
    const uint32_t rootSize = uint32_t(container.size());
    const uint32_t miniFatStart = addChain(miniFat);
    QByteArray dir(512, '\0');
    writeDirectory(reinterpret_cast<uchar*>(dir.data()), 512, rootStart, rootSize, 0, uint32_t(stream.size()));
    const uint32_t dirStart = addChain(dir);
    const size_t fatSectors = fatSectorsFor(fat.size(), 128);
    const uint32_t firstFat = uint32_t(fat.size());
    for (size_t i = 0; i < fatSectors; ++i) fat.push_back(kCfFatSect);
    fat.resize(fatSectors * 128, kCfFree);
    QByteArray fatBytes(qsizetype(fat.size() * 4), '\0');
    for (size_t i = 0; i < fat.size(); ++i) qToLittleEndian<uint32_t>(fat[i], reinterpret_cast<uchar*>(fatBytes.data()) + 4 * i);
    QByteArray header(512, '\0');
    writeHeader(reinterpret_cast<uchar*>(header.data()), false, fatSectors, firstFat, dirStart, miniFatStart, 1);
    return header + body + fatBytes;
}

QString errorText(uint8_t code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

// freexl gives dates as "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or "hh:mm:ss".
Cell dateCell(const char* text, int type)
{
    const QString s = QString::fromUtf8(text ? text : "");
    Cell c;
    c.type = CellType::Date;
    if (type == FREEXL_CELL_TIME) {
        c.text = s;
        c.number = textToSerial(s, DateKind::Time);
        return c;
    }
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid()) return Cell{CellType::Text, s, 0};
    c.text = d.toString(QStringLiteral("dd.MM.yyyy"));
    if (type == FREEXL_CELL_DATETIME) c.text += QLatin1Char(' ') + s.mid(11);
    c.number = textToSerial(c.text, type == FREEXL_CELL_DATETIME ? DateKind::DateTime : DateKind::Date);
    return c;
}

// freexl reads a file by its name only (it has no way to read from memory).
// The user's stream is copied once into that file, checked and patched
// there; the file is then sealed, so that nothing can change it once checked,
// and freexl opens it through /proc/self/fd. The file lives in memory: the
// kernel copies the stream into it, and it is checked through a mapping that
// maps its pages many at a time, where a buffer of our own would take a page
// fault for every 4 KB of it. Where the system has no such files, the bytes
// are put together in the process's memory and go to a private temporary
// file.
class CheckedFile {
public:
    explicit CheckedFile(size_t size) : size_(size)
    {
        fd_ = memfd_create("velmora-xls", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (fd_ >= 0 && ::ftruncate(fd_, off_t(size)) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ < 0) bytes_ = QByteArray(qsizetype(size), Qt::Uninitialized);
    }
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;
    ~CheckedFile()
    {
        unmap();
        if (fd_ >= 0) ::close(fd_);
    }

    // `len` bytes at `at`, before data() is first asked for.
    void write(size_t at, const uchar* from, size_t len)
    {
        if (fd_ < 0) {
            std::memcpy(bytes_.data() + at, from, len);
            return;
        }
        while (len > 0 && !failed_) {
            const ssize_t n = ::pwrite(fd_, from, len, off_t(at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed_ = true;
                break;
            }
            at += size_t(n);
            from += n;
            len -= size_t(n);
        }
    }

    // The whole file, to check and patch in place; null when it could not be
    // written or mapped.
    uchar* data()
    {
        if (fd_ < 0) return reinterpret_cast<uchar*>(bytes_.data());
        if (!map_ && !failed_) {
            void* m = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_, 0);
            if (m == MAP_FAILED) failed_ = true;
            else map_ = static_cast<uchar*>(m);
        }
        return map_;
    }

    // Ends the writing; the path freexl opens, empty when none could be made.
    QByteArray seal()
    {
        if (fd_ >= 0) {
            // A writable mapping would keep the file from being sealed.
            unmap();
            if (!failed_ && fcntl(fd_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0) {
                const QByteArray path = QByteArray("/proc/self/fd/") + QByteArray::number(fd_);
                if (::access(path.constData(), R_OK) == 0) return path;
            }
            return {};
        }
        if (file_.open() && file_.write(bytes_) == bytes_.size() && file_.flush()) {
            file_.close();
            return QFile::encodeName(file_.fileName());
        }
        return {};
    }

private:
    void unmap()
    {
        if (map_) ::munmap(map_, size_);
        map_ = nullptr;
    }
    size_t size_;
    int fd_ = -1;
    uchar* map_ = nullptr;
    bool failed_ = false;
    QByteArray bytes_;
    QTemporaryFile file_;
};

[[noreturn]] void throwNoCopy(const QString& displayName)
{
    throw WorkbookError(QStringLiteral("Nu pot face copia de lucru a registrului „%1”.").arg(displayName));
}

// freexl is opened at the first .xls workbook, not at every start (see
// platform/data/lazy_library.h).
#define VEL_FREEXL(f) VEL_LAZY_FUNCTION("libfreexl.so.1", "freexl", f)
struct LibFreexl {
    VEL_FREEXL(freexl_close)
    VEL_FREEXL(freexl_get_cell_value)
    VEL_FREEXL(freexl_get_info)
    VEL_FREEXL(freexl_get_worksheet_name)
    VEL_FREEXL(freexl_open)
    VEL_FREEXL(freexl_select_active_worksheet)
    VEL_FREEXL(freexl_worksheet_dimensions)
};
#undef VEL_FREEXL

const LibFreexl& freexl() { return data::lazyTable<LibFreexl>(); }

class FreexlHandle {
public:
    ~FreexlHandle()
    {
        if (h) freexl().freexl_close(h);
    }
    const void* h = nullptr;
};

}  // namespace

Workbook readXls(const QByteArray& bytes, const QString& displayName)
{
    Layout layout;
    std::optional<CheckedFile> file;
    try {
        CompoundFile cf(bytes);
        const CompoundFile::Entry entry =
            cf.find(QStringLiteral("Workbook"), {QStringLiteral("Book"), QStringLiteral("EncryptedPackage")});
        if (entry.mini()) {
            QByteArray stream = cf.miniStream(entry);
            layout = checkWorkbookStream(reinterpret_cast<const uchar*>(stream.constData()), size_t(stream.size()));
            patchForFreexl(reinterpret_cast<uchar*>(stream.data()), layout);
            const QByteArray container = buildMiniCompoundFile(stream);
            file.emplace(size_t(container.size()));
            file->write(0, reinterpret_cast<const uchar*>(container.constData()), size_t(container.size()));
        } else {
            // The stream is copied once, into its place in the file freexl
            // reads; checked and patched there.
            const RegularLayout place(entry.size);
            file.emplace(place.total);
            cf.copyStream(entry, [&](size_t at, const uchar* from, size_t len) { file->write(kRegularStreamAt + at, from, len); });
            if (!file->data()) throw NoCopy{};
            uchar* stream = file->data() + kRegularStreamAt;
            layout = checkWorkbookStream(stream, entry.size);
            patchForFreexl(stream, layout);
            writeRegularContainer(file->data(), entry.size, place);
        }
    } catch (const NoCopy&) {
        throwNoCopy(displayName);
    } catch (const TooLarge&) {
        throwTooLarge(displayName);
    } catch (const Unsound& u) {
        throwDamaged(displayName, u.reason);
    } catch (const NotAWorkbook&) {
        throwNotWorkbook(displayName);
    } catch (const Encrypted&) {
        throwEncrypted(displayName);
    } catch (const OldFormat&) {
        throw WorkbookError(QStringLiteral("Registrul de lucru „%1” are un format Excel prea vechi (Excel 5.0/95 sau "
                                           "mai vechi). Salvaţi-l ca „Excel 97-2003” sau „.xlsx” şi încercaţi din nou.")
                                .arg(displayName));
    }

    const QByteArray path = file->seal();
    if (path.isEmpty()) throwNoCopy(displayName);

    const LibFreexl& lib = freexl();
    FreexlHandle fx;
    const int rc = lib.freexl_open(path.constData(), &fx.h);
    // freexl answers some crafted files with success and no handle.
    if (rc != FREEXL_OK || !fx.h) throwDamaged(displayName, QStringLiteral("structura foii nu poate fi citită"));
    unsigned int info = 0;
    if (lib.freexl_get_info(fx.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throwEncrypted(displayName);
    unsigned int count = 0;
    if (lib.freexl_get_info(fx.h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count != layout.sheets.size())
        throwDamaged(displayName, QStringLiteral("lista foilor este deteriorată"));

    // A shared string becomes one text that every cell showing it shares.
    std::vector<QString> shared(layout.sstCount);
    std::vector<bool> sharedRead(layout.sstCount, false);
    std::vector<Sheet> sheets;
    for (unsigned short s = 0; s < count; ++s) {
        const char* name = nullptr;
        if (lib.freexl_get_worksheet_name(fx.h, s, &name) != FREEXL_OK || lib.freexl_select_active_worksheet(fx.h, s) != FREEXL_OK)
            throwDamaged(displayName, QStringLiteral("o foaie nu poate fi citită"));
        Sheet sheet(name ? QString::fromUtf8(name) : QStringLiteral("Foaie%1").arg(s + 1));
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (lib.freexl_worksheet_dimensions(fx.h, &rows, &cols) != FREEXL_OK)
            throwDamaged(displayName, QStringLiteral("o foaie nu poate fi citită"));
        sheet.reserve(int(layout.sheets[s].cells.size()));
        for (const GuardCell& g : layout.sheets[s].cells) {
            if (g.kind == GuardCell::Boolean) {
                sheet.setCell(g.row, g.col, Cell{CellType::Boolean, g.code ? QStringLiteral("ADEVĂRAT") : QStringLiteral("FALS"), double(g.code)});
                continue;
            }
            if (g.kind == GuardCell::Error) {
                sheet.setCell(g.row, g.col, Cell{CellType::Error, errorText(g.code), 0});
                continue;
            }
            if (g.row >= rows || g.col >= cols) continue;
            FreeXL_CellValue v;
            if (lib.freexl_get_cell_value(fx.h, g.row, g.col, &v) != FREEXL_OK)
                throwDamaged(displayName, QStringLiteral("o celulă nu poate fi citită"));
            Cell c;
            const DateKind kind = g.xf < layout.xfDate.size() ? layout.xfDate[g.xf] : DateKind::None;
            switch (v.type) {
            case FREEXL_CELL_INT:
            case FREEXL_CELL_DOUBLE: {
                const double n = v.type == FREEXL_CELL_INT ? double(v.value.int_value) : v.value.double_value;
                c = {CellType::Number, generalNumberText(n), n};
                if (kind == DateKind::None) break;
                const QString text = serialToText(n, kind, layout.date1904);
                if (!text.isEmpty())
                    c = {CellType::Date, text, layout.date1904 && kind != DateKind::Time ? n + 1462 : n};
                break;
            }
            case FREEXL_CELL_SST_TEXT:
                if (g.sst < shared.size()) {
                    if (!sharedRead[g.sst]) {
                        shared[g.sst] = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                        sharedRead[g.sst] = true;
                    }
                    c = {CellType::Text, shared[g.sst], 0};
                } else {
                    c = {CellType::Text, QString::fromUtf8(v.value.text_value ? v.value.text_value : ""), 0};
                }
                if (c.text.isEmpty()) c.type = CellType::Empty;
                break;
            case FREEXL_CELL_TEXT:
                c = {CellType::Text, QString::fromUtf8(v.value.text_value ? v.value.text_value : ""), 0};
                if (c.text.isEmpty()) c.type = CellType::Empty;
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: c = dateCell(v.value.text_value, v.type); break;
            default: break;
            }
            sheet.setCell(g.row, g.col, std::move(c));
        }
        sheets.push_back(std::move(sheet));
    }
    return Workbook(Workbook::Format::Xls, std::move(sheets));
}

}  // namespace vel::workbook::detail
