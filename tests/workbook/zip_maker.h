/*
 * Builds zip archives through libzip and reads single entries back out. Package text is assembled
 * as an ordered list of name and content pairs, which the writer turns into archive bytes by way
 * of a temporary file. The reader works on an archive already on disk, so bytes from the writer
 * must be saved to a file before it can open them. Failures are reported as an empty byte array,
 * with no error text.
 */
#pragma once
// Zip files made in memory for the tests: hand-written .xlsx packages, and
// the parts of a written workbook read back for inspection.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <list>
#include <utility>
#include <zip.h>

namespace vel::test {

using ZipParts = QList<std::pair<QString, QByteArray>>;

inline QByteArray makeZip(const ZipParts& parts, bool stored = false)
{
    // Declared first, so it is destroyed last: the directory and the archive in it are removed
    // only after the bytes have been read and the file closed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("z.zip"));
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return {};
    std::list<QByteArray> keep;  // libzip reads the buffers at zip_close
    for (const auto& [name, data] : parts) {
        keep.push_back(data);
        // The final 0 tells libzip not to free the buffer, which stays owned by the list above.
        zip_source_t* src = zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        const zip_int64_t idx = zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        // A successful add hands the source to the archive, so it is freed here only on failure.
        // Without an overwrite flag a repeated name fails too: of two parts called a.xml, the
        // first stays and the second is skipped.
        if (idx < 0) {
            zip_source_free(src);
            continue;
        }
        if (stored) zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_STORE, 0);
    }
    // The archive is written here, not in the loop. A failed close leaves the handle open, so it
    // still has to be discarded.
    if (zip_close(z) != 0) {
        zip_discard(z);
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// One part of a zip file on disk; empty when missing.
inline QByteArray zipPart(const QString& zipPath, const QString& name)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    if (!z) return {};
    QByteArray out;
    if (zip_file_t* f = zip_fopen(z, name.toUtf8().constData(), 0)) {
        char buf[4096];
        // A part of 10000 bytes arrives as 4096, 4096 and 1808, then a read of 0 ends the loop.
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, qsizetype(n));
        zip_fclose(f);
    }
    // Releases the handle without writing anything back.
    zip_discard(z);
    return out;
}

// A package with one worksheet; the other parts may be left out.
inline ZipParts xlsxParts(const QByteArray& sheetXml, const QByteArray& sharedStrings = {}, const QByteArray& styles = {},
                          const QByteArray& workbookPr = {})
{
    ZipParts p;
    p << std::pair{QStringLiteral("[Content_Types].xml"),
                   QByteArray("<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>")};
    p << std::pair{QStringLiteral("_rels/.rels"),
                   QByteArray("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                              "Target=\"xl/workbook.xml\"/></Relationships>")};
    // The r:id of the sheet must match rId1 in the workbook relationships below. workbookPr goes
    // in as raw XML ahead of the sheets element, where the schema expects it.
    p << std::pair{QStringLiteral("xl/workbook.xml"),
                   QByteArray("<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">") +
                       workbookPr + "<sheets><sheet name=\"elevi\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"};
    // The leading slash makes this target start at the package root, while the optional targets
    // below resolve against xl/.
    QByteArray rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                      "Target=\"/xl/worksheets/sheet1.xml\"/>";
    if (!sharedStrings.isEmpty())
        rels += "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                "Target=\"sharedStrings.xml\"/>";
    if (!styles.isEmpty())
        rels += "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                "Target=\"styles.xml\"/>";
    rels += "</Relationships>";
    p << std::pair{QStringLiteral("xl/_rels/workbook.xml.rels"), rels};
    p << std::pair{QStringLiteral("xl/worksheets/sheet1.xml"),
                   QByteArray("<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                              "<sheetData>") +
                       sheetXml + "</sheetData></worksheet>"};
    // Uses the same test as the relationship above, so that link and part appear or vanish
    // together.
    if (!sharedStrings.isEmpty())
        p << std::pair{QStringLiteral("xl/sharedStrings.xml"),
                       QByteArray("<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">") +
                           sharedStrings + "</sst>"};
    if (!styles.isEmpty())
        p << std::pair{QStringLiteral("xl/styles.xml"),
                       QByteArray("<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">") +
                           styles + "</styleSheet>"};
    return p;
}

}  // namespace vel::test
