#pragma once
// Writes small Excel 97-2003 workbooks (BIFF8 inside an OLE2 compound file)
// for the tests, so that the .xls reader is checked against files whose every
// byte the test chose: shared strings (split over CONTINUE records when they
// are long), LABELSST, LABEL, NUMBER, RK, MULRK, BOOLERR and BLANK cells, and
// the XF records that tell a date from a number.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace vel::test {

class BiffBuilder {
public:
    // Cell formats the builder always defines; use them as the xf argument.
    enum Xf : uint16_t {
        XfGeneral = 15,
        XfDateCustom = 16,  // "dd/mm/yyyy"
        XfDateBuiltin = 17, // format 14
        XfDateTime = 18,    // format 22
        XfFixed2 = 19,      // format 2, "0.00"
    };

    // Without padding a small workbook's stream stays under 4096 bytes and
    // goes into the compound file's mini stream, as small files from other
    // programs do.
    void setPadding(bool on) { pad_ = on; }

    int addSheet(const QString& name)
    {
        sheets_.push_back(Sheet{name, {}});
        return int(sheets_.size()) - 1;
    }

    // Every text goes through the shared string table, as Excel writes it.
    void text(int sheet, int row, int col, const QString& s, uint16_t xf = XfGeneral)
    {
        rec(sheet, row, col, 0x00FD, cellHead(row, col, xf) + u32(sstIndex(s)));
    }
    // A shared string with formatting runs (partly bold text), `runs` of them.
    void richText(int sheet, int row, int col, const QString& s, int runs, uint16_t xf = XfGeneral)
    {
        rec(sheet, row, col, 0x00FD, cellHead(row, col, xf) + u32(sstIndex(s, runs)));
    }
    // An inline LABEL record, as older writers produce.
    void label(int sheet, int row, int col, const QString& s, uint16_t xf = XfGeneral)
    {
        rec(sheet, row, col, 0x0204, cellHead(row, col, xf) + unicodeString16(s));
    }
    void number(int sheet, int row, int col, double v, uint16_t xf = XfGeneral)
    {
        QByteArray d(8, 0);
        std::memcpy(d.data(), &v, 8);  // little-endian hosts only, as the tests run
        rec(sheet, row, col, 0x0203, cellHead(row, col, xf) + d);
    }
    // An integer kept in an RK value (30-bit signed), optionally divided by 100.
    void rkInt(int sheet, int row, int col, int32_t v, bool div100 = false, uint16_t xf = XfGeneral)
    {
        rec(sheet, row, col, 0x027E, cellHead(row, col, xf) + u32(rkOf(v, div100)));
    }
    // Consecutive RK integers in one MULRK record.
    void mulRk(int sheet, int row, int firstCol, const QList<int32_t>& values, uint16_t xf = XfGeneral)
    {
        QByteArray d = u16(uint16_t(row)) + u16(uint16_t(firstCol));
        for (int32_t v : values) d += u16(xf) + u32(rkOf(v, false));
        d += u16(uint16_t(firstCol + int(values.size()) - 1));
        rec(sheet, row, firstCol, 0x00BD, d, int(values.size()));
    }
    void boolean(int sheet, int row, int col, bool v, uint16_t xf = XfGeneral)
    {
        QByteArray d = cellHead(row, col, xf);
        d += char(v ? 1 : 0);
        d += char(0);
        rec(sheet, row, col, 0x0205, d);
    }
    void blank(int sheet, int row, int col, uint16_t xf = XfGeneral)
    {
        rec(sheet, row, col, 0x0201, cellHead(row, col, xf));
    }

    // The whole compound file.
    QByteArray build() const { return compoundFile(workbookStream()); }

    // The BIFF stream alone, for tests that damage records rather than sectors.
    QByteArray workbookStream() const
    {
        QByteArray globals;
        globals += record(0x0809, bof(0x0005));
        globals += record(0x00E1, u16(0x04B0));     // INTERFACEHDR
        globals += record(0x0042, u16(1200));       // CODEPAGE: UTF-16
        globals += record(0x0022, u16(0));          // DATEMODE: 1900
        for (int i = 0; i < 5; ++i) globals += record(0x0031, font());
        globals += record(0x041E, u16(164) + unicodeString16(QStringLiteral("dd/mm/yyyy")));
        for (int i = 0; i < 15; ++i) globals += record(0x00E0, xf(0, true));
        globals += record(0x00E0, xf(0, false));    // 15 general
        globals += record(0x00E0, xf(164, false));  // 16 custom date
        globals += record(0x00E0, xf(14, false));   // 17 builtin date
        globals += record(0x00E0, xf(22, false));   // 18 date and time
        globals += record(0x00E0, xf(2, false));    // 19 "0.00"
        // Excel's streams are never tiny; padding keeps this one above the
        // 4096 bytes under which a compound file would use its mini stream.
        globals += record(0x005C, QByteArray(112, ' '));  // WRITEACCESS
        int sheetBytes = 0;
        for (const Sheet& s : sheets_) sheetBytes += int(sheetStream(s).size());
        const int before = int(globals.size()) + sheetBytes + int(sstRecords().size()) + 4;
        for (int size = before; pad_ && size < 4200; size += 104) globals += record(0x0092, QByteArray(100, 0));  // PALETTE-sized filler
        QList<int> boundSheetAt;
        for (const Sheet& s : sheets_) {
            boundSheetAt << int(globals.size()) + 4;
            QByteArray d = u32(0) + char(0) + char(0) + shortUnicodeString(s.name);
            globals += record(0x0085, d);
        }
        globals += sstRecords();
        globals += record(0x000A, {});

        QByteArray out = globals;
        for (size_t i = 0; i < sheets_.size(); ++i) {
            const uint32_t at = uint32_t(out.size());
            qToLittleEndian<uint32_t>(at, reinterpret_cast<uchar*>(out.data() + boundSheetAt[int(i)]));
            out += sheetStream(sheets_[i]);
        }
        return out;
    }

    // Wraps a stream named "Workbook" in a version-3 compound file with
    // 512-byte sectors; a stream under 4096 bytes goes into the mini stream.
    static QByteArray compoundFile(const QByteArray& stream)
    {
        const uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD;
        const bool mini = stream.size() < 4096;
        // In the mini stream: 64-byte sectors chained by a mini FAT, kept in
        // the root entry's own stream; here the root's stream and the mini
        // FAT come first, then the directory and the FAT as for a big one.
        QByteArray data;
        int miniFatSector = -1;
        if (mini) {
            QByteArray container = stream;
            const int miniSectors = int((stream.size() + 63) / 64);
            container.resize(miniSectors * 64, '\0');
            container.resize(((container.size() + 511) / 512) * 512, '\0');
            QByteArray miniFat(512, '\xFF');
            for (int i = 0; i < miniSectors; ++i)
                qToLittleEndian<uint32_t>(i + 1 < miniSectors ? uint32_t(i + 1) : kEnd, reinterpret_cast<uchar*>(miniFat.data() + 4 * i));
            miniFatSector = int(container.size() / 512);
            data = container + miniFat;
        } else {
            data = stream;
        }
        const int streamSectors = int((data.size() + 511) / 512);
        data.resize(streamSectors * 512, '\0');
        const int containerSectors = mini ? miniFatSector : streamSectors;
        // Past 109 sector-table sectors (a stream of about 7 MB) the header
        // names the rest in DIFAT sectors of 127 entries each.
        int fatSectors = 1, difatSectors = 0;
        for (;;) {
            difatSectors = fatSectors > 109 ? (fatSectors - 109 + 126) / 127 : 0;
            if (streamSectors + 1 + fatSectors + difatSectors <= fatSectors * 128) break;
            ++fatSectors;
        }
        const int dirSector = streamSectors;
        const int firstFat = streamSectors + 1;
        const int firstDifat = firstFat + fatSectors;

        std::vector<uint32_t> fat(size_t(fatSectors) * 128, kFree);
        for (int i = 0; i < containerSectors; ++i) fat[size_t(i)] = (i + 1 < containerSectors) ? uint32_t(i + 1) : kEnd;
        if (mini) fat[size_t(miniFatSector)] = kEnd;
        fat[size_t(dirSector)] = kEnd;
        for (int i = 0; i < fatSectors; ++i) fat[size_t(firstFat + i)] = kFatSect;
        for (int i = 0; i < difatSectors; ++i) fat[size_t(firstDifat + i)] = 0xFFFFFFFC;
        QByteArray difat(difatSectors * 512, '\xFF');
        for (int i = 109; i < fatSectors; ++i) {
            const int k = i - 109;
            qToLittleEndian<uint32_t>(uint32_t(firstFat + i), reinterpret_cast<uchar*>(difat.data() + (k / 127) * 512 + (k % 127) * 4));
        }
        for (int i = 0; i < difatSectors; ++i)
            qToLittleEndian<uint32_t>(i + 1 < difatSectors ? uint32_t(firstDifat + i + 1) : kEnd,
                                      reinterpret_cast<uchar*>(difat.data() + i * 512 + 508));

        QByteArray header(512, '\0');
        auto put16 = [&](int at, uint16_t v) { qToLittleEndian<uint16_t>(v, reinterpret_cast<uchar*>(header.data() + at)); };
        auto put32 = [&](int at, uint32_t v) { qToLittleEndian<uint32_t>(v, reinterpret_cast<uchar*>(header.data() + at)); };
        static const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        std::memcpy(header.data(), sig, 8);
        put16(0x18, 0x003E);
        put16(0x1A, 0x0003);
        put16(0x1C, 0xFFFE);
        put16(0x1E, 9);
        put16(0x20, 6);
        put32(0x2C, uint32_t(fatSectors));
        put32(0x30, uint32_t(dirSector));
        put32(0x38, 4096);
        put32(0x3C, mini ? uint32_t(miniFatSector) : kEnd);
        put32(0x40, mini ? 1 : 0);
        put32(0x44, difatSectors ? uint32_t(firstDifat) : kEnd);
        put32(0x48, uint32_t(difatSectors));
        for (int i = 0; i < 109; ++i) put32(0x4C + 4 * i, i < fatSectors ? uint32_t(firstFat + i) : kFree);

        QByteArray dir(512, '\0');
        auto entry = [&](int index, const QString& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
            char* e = dir.data() + index * 128;
            for (int i = 0; i < name.size(); ++i)
                qToLittleEndian<uint16_t>(name[i].unicode(), reinterpret_cast<uchar*>(e + 2 * i));
            qToLittleEndian<uint16_t>(name.isEmpty() ? 0 : uint16_t(2 * (name.size() + 1)), reinterpret_cast<uchar*>(e + 0x40));
            e[0x42] = char(type);
            e[0x43] = 1;  // black
            qToLittleEndian<uint32_t>(kFree, reinterpret_cast<uchar*>(e + 0x44));
            qToLittleEndian<uint32_t>(kFree, reinterpret_cast<uchar*>(e + 0x48));
            qToLittleEndian<uint32_t>(child, reinterpret_cast<uchar*>(e + 0x4C));
            qToLittleEndian<uint32_t>(start, reinterpret_cast<uchar*>(e + 0x74));
            qToLittleEndian<uint32_t>(size, reinterpret_cast<uchar*>(e + 0x78));
        };
        entry(0, QStringLiteral("Root Entry"), 5, 1, mini ? 0 : kEnd, mini ? uint32_t(((stream.size() + 63) / 64) * 64) : 0);
        entry(1, QStringLiteral("Workbook"), 2, kFree, 0, uint32_t(stream.size()));
        entry(2, QString(), 0, kFree, 0, 0);
        entry(3, QString(), 0, kFree, 0, 0);

        QByteArray fatBytes(int(fat.size()) * 4, '\0');
        for (size_t i = 0; i < fat.size(); ++i)
            qToLittleEndian<uint32_t>(fat[i], reinterpret_cast<uchar*>(fatBytes.data() + 4 * i));
        return header + data + dir + fatBytes + difat;
    }

    static QByteArray u16(uint16_t v)
    {
        QByteArray b(2, 0);
        qToLittleEndian<uint16_t>(v, reinterpret_cast<uchar*>(b.data()));
        return b;
    }
    static QByteArray u32(uint32_t v)
    {
        QByteArray b(4, 0);
        qToLittleEndian<uint32_t>(v, reinterpret_cast<uchar*>(b.data()));
        return b;
    }

private:
    struct Sheet {
        QString name;
        std::map<std::pair<int, int>, QByteArray> records;  // by (row, col): cell order
        int maxRow = -1, maxCol = -1, minRow = 1 << 30, minCol = 1 << 30;
    };

    static QByteArray record(uint16_t type, const QByteArray& data) { return u16(type) + u16(uint16_t(data.size())) + data; }
    static QByteArray bof(uint16_t dt) { return u16(0x0600) + u16(dt) + u16(0x0DBB) + u16(0x07CC) + u32(0) + u32(6); }
    static QByteArray font()
    {
        QByteArray d = u16(200) + u16(0) + u16(0x7FFF) + u16(400) + u16(0) + char(0) + char(0) + char(0) + char(0);
        return d + shortUnicodeString(QStringLiteral("Arial"));
    }
    static QByteArray xf(uint16_t fmt, bool style)
    {
        QByteArray d = u16(0) + u16(fmt) + u16(style ? 0xFFF5 : 0x0001);
        d += QByteArray(14, 0);
        return d;
    }
    static QByteArray cellHead(int row, int col, uint16_t xf) { return u16(uint16_t(row)) + u16(uint16_t(col)) + u16(xf); }
    static uint32_t rkOf(int32_t v, bool div100) { return (uint32_t(v) << 2) | 2u | (div100 ? 1u : 0u); }
    static bool fitsLatin1(const QString& s)
    {
        for (QChar c : s)
            if (c.unicode() > 0xFF) return false;
        return true;
    }
    static QByteArray chars(const QString& s, bool wide)
    {
        QByteArray b;
        for (QChar c : s) {
            if (wide) b += u16(c.unicode());
            else b += char(c.unicode());
        }
        return b;
    }
    static QByteArray unicodeString16(const QString& s)
    {
        const bool wide = !fitsLatin1(s);
        return u16(uint16_t(s.size())) + char(wide ? 1 : 0) + chars(s, wide);
    }
    static QByteArray shortUnicodeString(const QString& s)
    {
        const bool wide = !fitsLatin1(s);
        return QByteArray(1, char(s.size())) + char(wide ? 1 : 0) + chars(s, wide);
    }

    uint32_t sstIndex(const QString& s, int runs = 0)
    {
        ++sstTotal_;
        for (int i = 0; i < strings_.size(); ++i)
            if (strings_[i] == s && runs_[i] == runs) return uint32_t(i);
        strings_ << s;
        runs_ << runs;
        return uint32_t(strings_.size() - 1);
    }

    void rec(int sheet, int row, int col, uint16_t type, const QByteArray& data, int width = 1)
    {
        Sheet& s = sheets_[size_t(sheet)];
        s.records[{row, col}] = record(type, data);
        s.maxRow = std::max(s.maxRow, row);
        s.maxCol = std::max(s.maxCol, col + width - 1);
        s.minRow = std::min(s.minRow, row);
        s.minCol = std::min(s.minCol, col);
    }

    // The shared string table, split into CONTINUE records at 8224 bytes the
    // way Excel does: a string header never splits, and characters that go on
    // in the next record are preceded there by a fresh flags byte.
    QByteArray sstRecords() const
    {
        const int kMax = 8224;
        QList<QByteArray> parts;
        QByteArray cur = u32(uint32_t(sstTotal_)) + u32(uint32_t(strings_.size()));
        for (int k = 0; k < strings_.size(); ++k) {
            const QString& s = strings_[k];
            const int runs = runs_[k];
            const bool wide = !fitsLatin1(s);
            const int cw = wide ? 2 : 1;
            QByteArray head = u16(uint16_t(s.size())) + char((wide ? 1 : 0) | (runs ? 0x08 : 0));
            if (runs) head += u16(uint16_t(runs));
            if (cur.size() + head.size() + cw > kMax) {
                parts << cur;
                cur.clear();
            }
            cur += head;
            int done = 0;
            while (done < s.size()) {
                int room = (kMax - int(cur.size())) / cw;
                if (room <= 0) {
                    parts << cur;
                    cur = QByteArray(1, char(wide ? 1 : 0));
                    continue;
                }
                const int n = std::min(room, int(s.size()) - done);
                cur += chars(s.mid(done, n), wide);
                done += n;
            }
            // The runs go on in the next record without a flags byte.
            QByteArray runBytes;
            for (int r = 0; r < runs; ++r) runBytes += u16(uint16_t(r * s.size() / runs)) + u16(r % 2 ? 5 : 0);
            while (!runBytes.isEmpty()) {
                const int room = kMax - int(cur.size());
                if (room <= 0) {
                    parts << cur;
                    cur.clear();
                    continue;
                }
                cur += runBytes.left(room);
                runBytes.remove(0, room);
            }
        }
        parts << cur;
        QByteArray out = record(0x00FC, parts[0]);
        for (int i = 1; i < parts.size(); ++i) out += record(0x003C, parts[i]);
        return out;
    }

    static QByteArray sheetStream(const Sheet& s)
    {
        QByteArray out = record(0x0809, bof(0x0010));
        const bool empty = s.maxRow < 0;
        out += record(0x0200, u32(empty ? 0 : uint32_t(s.minRow)) + u32(empty ? 0 : uint32_t(s.maxRow + 1)) +
                                  u16(empty ? 0 : uint16_t(s.minCol)) + u16(empty ? 0 : uint16_t(s.maxCol + 1)) + u16(0));
        for (const auto& [pos, r] : s.records) out += r;
        out += record(0x023E, u16(0x06B6) + QByteArray(16, 0));  // WINDOW2
        out += record(0x000A, {});
        return out;
    }

    std::vector<Sheet> sheets_;
    QStringList strings_;
    QList<int> runs_;
    int sstTotal_ = 0;
    bool pad_ = true;
};

}  // namespace vel::test
