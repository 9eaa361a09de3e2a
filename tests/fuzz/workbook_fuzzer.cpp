// libFuzzer entry for both workbook readers: any input must load or give a
// WorkbookError.
#include <QByteArray>
#include <cstdint>

#include "platform/workbook/workbook.h"

// Parses the input as a workbook and reads its cells; a WorkbookError is an accepted outcome,
// while another exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const vel::workbook::Workbook wb = vel::workbook::Workbook::fromBytes(bytes, QStringLiteral("fuzz"));
        for (int s = 0; s < wb.sheetCount(); ++s) {
            const vel::workbook::Sheet& sheet = wb.sheet(s);
            // Volatile keeps the compiler from dropping the reads as unused.
            volatile qsizetype n = 0;
            // At most 500 x 64 = 32,000 cells per sheet, which bounds the time of one input.
            for (int r = 0; r < std::min(sheet.rowCount(), 500); ++r)
                for (int c = 0; c < std::min(sheet.columnCount(), 64); ++c) n = n + sheet.text(r, c).size();
        }
    } catch (const vel::workbook::WorkbookError&) {
    }
    return 0;
}
