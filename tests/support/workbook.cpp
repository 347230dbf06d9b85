/*
 * Reads and writes xlsx workbooks for tests, directly on zlib and Qt's XML streams. Reading goes
 * from the zip's central directory to the workbook part, its relations and shared strings, and
 * then to each sheet's rows, which come out as plain text cells. Writing builds the XML parts in
 * memory and packs them into a zip whose time stamp is fixed. Both directions share the signatures
 * and the little-endian layout, so an offset changed in the reader has its counterpart in the
 * writer. Failures on reading come back as an empty optional with a text in `error`; a failing
 * zlib on writing ends the process.
 */
#include "workbook.h"

#include "demobackend.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <map>

namespace halvo::test {

namespace {

// The limit is on the unpacked size that the directory declares, and partOf checks it before it
// allocates the buffer.
constexpr qsizetype kMaxPart = 32 * 1024 * 1024;
// The signatures are written as the little-endian numbers that number() returns: 0x06054b50 stands
// in the file as the bytes 50 4B 05 06.
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelations
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Little-endian numbers at an offset of the bytes; none past their end.
std::optional<quint32> number(const QByteArray &bytes, qsizetype at, int size)
{
    // Comparing an empty optional with a signature gives false, so callers can test for one near
    // the end of the bytes without a range check. Where they dereference the result, they have
    // checked the range first.
    if (at < 0 || at + size > bytes.size())
        return std::nullopt;
    quint32 value = 0;
    // The highest byte is taken first: 50 4B 01 02 becomes 0x02014b50. Four bytes are the most
    // that fit the result.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// Filled by position in entriesOf, so the order of the fields matters. `header` is the offset of
// the part's local header from the start of the zip, and `crc` is that of the unpacked bytes.
struct Entry {
    quint16 method = 0;
    quint32 crc = 0;
    quint32 packed = 0;
    quint32 size = 0;
    quint32 header = 0;
};

// The zip's entries by name, from its central directory.
std::optional<QHash<QString, Entry>> entriesOf(const QByteArray &zip, QString &error)
{
    qsizetype end = -1;
    // The end record has 22 bytes and may be followed by a comment of up to 0xFFFF, so the search
    // runs backwards from the last place it can start. With fewer than 22 bytes `at` starts
    // negative and the loop does not run.
    for (qsizetype at = zip.size() - 22; at >= 0 && at >= zip.size() - 22 - 0xFFFF; --at)
        if (number(zip, at, 4) == kEndOfDirectory) {
            end = at;
            break;
        }
    if (end < 0) {
        error = QStringLiteral("it is not a zip archive");
        return std::nullopt;
    }
    const quint32 count = *number(zip, end + 10, 2);
    // The offset is taken from the first byte of the archive. It may point anywhere, which is why
    // each entry is checked before it is read.
    qsizetype at = *number(zip, end + 16, 4);
    QHash<QString, Entry> entries;
    for (quint32 i = 0; i < count; ++i) {
        // An entry's fixed part has 46 bytes. Once they are known to be there, the numbers read
        // from them below can be dereferenced.
        if (at + 46 > zip.size() || number(zip, at, 4) != kDirectoryEntry) {
            error = QStringLiteral("its directory is damaged");
            return std::nullopt;
        }
        // Method, checksum, both sizes and the header's offset come from the directory and not
        // from the local header, where a zip written as a stream may have left the checksum and
        // sizes at zero.
        Entry entry{quint16(*number(zip, at + 10, 2)), *number(zip, at + 16, 4), *number(zip, at + 20, 4),
            *number(zip, at + 24, 4), *number(zip, at + 42, 4)};
        const qsizetype name = *number(zip, at + 28, 2);
        const qsizetype extra = *number(zip, at + 30, 2);
        const qsizetype comment = *number(zip, at + 32, 2);
        if (at + 46 + name > zip.size()) {
            error = QStringLiteral("its directory is damaged");
            return std::nullopt;
        }
        // Of two entries with the same name the later one replaces the earlier.
        entries.insert(QString::fromUtf8(zip.mid(at + 46, name)), entry);
        at += 46 + name + extra + comment;
    }
    return entries;
}

// One part of the zip, unpacked; none when it is missing, damaged or too large.
std::optional<QByteArray> partOf(
    const QByteArray &zip, const QHash<QString, Entry> &entries, const QString &name, QString &error)
{
    const auto found = entries.constFind(name);
    if (found == entries.constEnd()) {
        error = QStringLiteral("it has no part %1").arg(name);
        return std::nullopt;
    }
    const Entry &entry = *found;
    // Set ahead of the checks so that the plain returns below need no text of their own. It stays
    // set after a success too, so callers must go by the returned optional and not by `error`.
    error = QStringLiteral("its part %1 is damaged").arg(name);
    if (qsizetype(entry.header) + 30 > zip.size() || number(zip, entry.header, 4) != kLocalHeader)
        return std::nullopt;
    // The local header's own name and extra lengths count here, since its extra field may differ
    // from the directory's. For "xl/workbook.xml" (15 bytes) without an extra field the data
    // starts 45 bytes after the header.
    const qsizetype start = qsizetype(entry.header) + 30 + *number(zip, entry.header + 26, 2)
        + *number(zip, entry.header + 28, 2);
    if (start + qsizetype(entry.packed) > zip.size())
        return std::nullopt;
    if (qsizetype(entry.size) > kMaxPart) {
        error = QStringLiteral("its part %1 is too large").arg(name);
        return std::nullopt;
    }
    QByteArray out;
    if (entry.method == 0) {
        out = zip.mid(start, entry.packed);
    } else if (entry.method == 8) {
        out.resize(entry.size);
        // The zeroed struct makes zlib use its default allocator. The negative window bits ask for
        // raw deflate data, as a zip holds it without the zlib header.
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return std::nullopt;
        // zlib's next_in is not const by default, but inflate only reads from it.
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + start));
        stream.avail_in = entry.packed;
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = entry.size;
        // One call is enough, as the whole input and the whole output buffer are at hand. Data
        // that unpacks to more than the declared size does not reach Z_STREAM_END and is refused
        // below, as is data that ends early.
        const int status = inflate(&stream, Z_FINISH);
        const uLong produced = stream.total_out;
        inflateEnd(&stream);
        if (status != Z_STREAM_END || produced != entry.size)
            return std::nullopt;
    } else {
        error = QStringLiteral("its part %1 is packed in a way this reader does not know").arg(name);
        return std::nullopt;
    }
    // For a stored part this is the first comparison of its length with the declared size; for
    // both methods the checksum is taken over the unpacked bytes.
    if (out.size() != qsizetype(entry.size)
        || crc32(0, reinterpret_cast<const Bytef *>(out.constData()), uInt(out.size())) != entry.crc)
        return std::nullopt;
    return out;
}

// The text of every <t> inside the element the reader is on (a shared string, an inline string),
// without the phonetic runs; the reader ends on the element's end.
QString textsWithin(QXmlStreamReader &xml)
{
    QString out;
    // Depth 1 is the element the reader is on. Reading a <t> or skipping an <rPh> consumes its end
    // tag as well, so neither changes the depth; other elements, such as the <r> of rich text, do.
    // Two runs holding "ab" and "c" give "abc". Malformed XML ends the loop through atEnd.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::StartElement && xml.name() == u"rPh")
            xml.skipCurrentElement();
        else if (token == QXmlStreamReader::StartElement && xml.name() == u"t")
            out += xml.readElementText();
        else if (token == QXmlStreamReader::StartElement)
            ++depth;
    }
    return out;
}

// The column of a cell reference ("C7" gives 2); -1 without letters.
int columnOf(QStringView reference)
{
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        if (c < u'A' || c > u'Z')
            break;
        // Letters are digits from 1 to 26, not from 0: "AA10" gives 1, then 1 * 26 + 1 = 27, and
        // so column 26 counted from zero. The first character that is no capital letter ends the
        // reference's column.
        column = column * 26 + (c.unicode() - u'A' + 1);
        ++letters;
    }
    return letters > 0 && letters <= 3 ? column - 1 : -1;
}

// Gives the rows with text cells, or nothing when the XML is malformed, a shared string's index is
// out of range or a column lies beyond the limit. It has no error text of its own; readWorkbook
// adds one naming the sheet.
std::optional<QList<WorkbookRow>> rowsOf(const QByteArray &xmlText, const QStringList &shared)
{
    QXmlStreamReader xml(xmlText);
    QList<WorkbookRow> rows;
    while (xml.readNextStartElement()) {
        // Going on without skipping steps into the element, so the next turn reads its first
        // child. The loop ends at the end tag of sheetData, and what follows it in the sheet is
        // not read.
        if (xml.name() == u"worksheet" || xml.name() == u"sheetData")
            continue;
        if (xml.name() != u"row") {
            xml.skipCurrentElement();
            continue;
        }
        WorkbookRow row;
        const int number = xml.attributes().value(QLatin1String("r")).toInt();
        // The row's number is optional in the format. A row without a positive one follows the
        // last row kept, or is row 1 when there is none.
        row.number = number > 0 ? number : (rows.isEmpty() ? 1 : rows.constLast().number + 1);
        while (xml.readNextStartElement()) {
            if (xml.name() != u"c") {
                xml.skipCurrentElement();
                continue;
            }
            const int at = columnOf(xml.attributes().value(QLatin1String("r")));
            // A cell without a usable reference goes right after the cells the row has so far.
            const int column = at >= 0 ? at : int(row.cells.size());
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            QString value;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v")
                    value = xml.readElementText();
                else if (xml.name() == u"is")
                    value = textsWithin(xml);
                else
                    xml.skipCurrentElement();
            }
            // The value of a shared string cell is an index into `shared`. Numbers keep the text
            // the file holds, and since no styles are read, a date comes out as its serial number.
            if (type == u"s") {
                bool ok = false;
                const int index = value.toInt(&ok);
                if (!ok || index < 0 || index >= shared.size())
                    return std::nullopt;
                value = shared.at(index);
            } else if (type == u"b") {
                value = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            }
            // Three letters reach beyond the last column, XFD, which is 24 * 676 + 6 * 26 + 4 - 1
            // = 16383 from zero. The check comes before the padding, which would otherwise grow
            // the row to any column named.
            if (column > 16383)
                return std::nullopt;
            // Empty texts fill the gaps, so that a cell's index is its column: a row with only C7
            // has three cells, the first two empty. A column given twice keeps the later value.
            while (row.cells.size() <= column)
                row.cells.append(QString());
            row.cells[column] = value;
        }
        // Rows without cells are dropped, so a row's index in the list can differ from its place
        // in the sheet; `number` keeps that place.
        if (!row.cells.isEmpty())
            rows.append(row);
    }
    if (xml.hasError())
        return std::nullopt;
    return rows;
}

} // namespace

// Sheets come out in the order the workbook part lists them, and one unreadable sheet fails the
// whole workbook. `error` means something only when the result is empty, as partOf also writes to
// it on the way to a success.
std::optional<Workbook> readWorkbook(const QByteArray &bytes, QString &error)
{
    const auto entries = entriesOf(bytes, error);
    if (!entries)
        return std::nullopt;
    const auto book = partOf(bytes, *entries, QStringLiteral("xl/workbook.xml"), error);
    if (!book)
        return std::nullopt;
    const auto relations = partOf(bytes, *entries, QStringLiteral("xl/_rels/workbook.xml.rels"), error);
    if (!relations)
        return std::nullopt;

    std::map<QString, QString> targets;
    QXmlStreamReader rels(*relations);
    while (!rels.atEnd())
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == u"Relationship") {
            const QString target = rels.attributes().value(QLatin1String("Target")).toString();
            // Targets become names as the zip has them: "worksheets/sheet1.xml" is relative to xl/
            // and "/xl/worksheets/sheet1.xml" to the archive's root, and both give
            // "xl/worksheets/sheet1.xml".
            targets[rels.attributes().value(QLatin1String("Id")).toString()]
                = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    QStringList shared;
    // This part is optional: a workbook with inline strings, such as those writeWorkbook makes,
    // has none.
    if (entries->contains(QStringLiteral("xl/sharedStrings.xml"))) {
        const auto strings = partOf(bytes, *entries, QStringLiteral("xl/sharedStrings.xml"), error);
        if (!strings)
            return std::nullopt;
        QXmlStreamReader xml(*strings);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                shared.append(textsWithin(xml));
    }

    Workbook out;
    QXmlStreamReader xml(*book);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"sheet")
            continue;
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        // The id is looked up by its namespace and not by the prefix "r", so a file may bind
        // another prefix to it.
        const auto target = targets.find(xml.attributes().value(kRelations, QLatin1String("id")).toString());
        if (target == targets.end()) {
            error = QStringLiteral("its sheet %1 has no part").arg(name);
            return std::nullopt;
        }
        const auto part = partOf(bytes, *entries, target->second, error);
        if (!part)
            return std::nullopt;
        const auto rows = rowsOf(*part, shared);
        if (!rows) {
            error = QStringLiteral("its sheet %1 cannot be read").arg(name);
            return std::nullopt;
        }
        out.sheets.append(WorkbookSheet{name, *rows});
    }
    // atEnd is also true after malformed XML, so the loops above end quietly on it and only this
    // check tells a broken list from a complete one.
    if (xml.hasError() || rels.hasError()) {
        error = QStringLiteral("its list of sheets cannot be read");
        return std::nullopt;
    }
    return out;
}

namespace {

// Writes the lowest byte first, the inverse of number().
void put(QByteArray &out, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// The bytes deflated as a zip part holds them (raw, without a zlib header).
QByteArray deflated(const QByteArray &data)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("zlib cannot deflate");
    // deflateBound gives the most bytes this stream's settings can need, so a single deflate call
    // can finish; it has to come after deflateInit2. The surplus is cut off once the real length
    // is known.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        qFatal("zlib cannot deflate");
    return out;
}

// A zip of the given parts, stored or deflated, with a fixed time.
QByteArray zipOf(const QList<std::pair<QString, QByteArray>> &parts, ZipParts packing)
{
    // The local headers and data go to `out` while the matching directory entries gather in
    // `directory`, which is appended at the end. Each part's fields are written to both and must
    // agree.
    QByteArray out;
    QByteArray directory;
    const quint32 method = packing == ZipParts::Deflated ? 8 : 0;
    for (const auto &[name, data] : parts) {
        const QByteArray path = name.toUtf8();
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
        const QByteArray packed = packing == ZipParts::Deflated ? deflated(data) : data;
        // Taken before the local header is written, since the directory has to point at the header
        // and not at the data.
        const quint32 offset = quint32(out.size());
        const quint32 time = 0;
        // The date counts years from 1980 above bit 9, months from bit 5 and days below: 46 * 512
        // + 32 + 1 = 23585. A fixed date keeps the time of the run out of the bytes.
        const quint32 date = (46 << 9) | (1 << 5) | 1; // 1 January 2026
        put(out, kLocalHeader, 4);
        // Version needed (20 for 2.0), flags, method, time and date. The directory entry has one
        // more field in front, the version that made it.
        for (const quint32 value : {20u, 0u, method, time, date})
            put(out, value, 2);
        put(out, crc, 4);
        put(out, quint32(packed.size()), 4);
        put(out, quint32(data.size()), 4);
        put(out, quint32(path.size()), 2);
        put(out, 0, 2);
        out += path + packed;
        put(directory, kDirectoryEntry, 4);
        for (const quint32 value : {20u, 20u, 0u, method, time, date})
            put(directory, value, 2);
        put(directory, crc, 4);
        put(directory, quint32(packed.size()), 4);
        put(directory, quint32(data.size()), 4);
        put(directory, quint32(path.size()), 2);
        // Extra length, comment length, disk number and internal attributes, followed by four
        // bytes of external attributes. They bring the header's offset to byte 42 of the entry,
        // where entriesOf reads it.
        for (int i = 0; i < 4; ++i)
            put(directory, 0, 2);
        put(directory, 0, 4);
        put(directory, offset, 4);
        directory += path;
    }
    const quint32 start = quint32(out.size());
    out += directory;
    put(out, kEndOfDirectory, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    // The number of entries is written twice, for this disk and for the whole archive, which are
    // the same here. With an empty comment the record has the 22 bytes the reader searches for.
    put(out, quint32(parts.size()), 2);
    put(out, quint32(parts.size()), 2);
    put(out, quint32(directory.size()), 4);
    put(out, start, 4);
    put(out, 0, 2);
    return out;
}

QString reference(int column, int row)
{
    QString letters;
    // The inverse of columnOf, with no digit for zero, hence the n - 1: column 25 gives "Z", and
    // column 26 starts with n = 27, gives "A", goes on with n = 1 and ends as "AA". The column
    // counts from zero, the row from one.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(row);
}

QByteArray sheetXml(const QList<QVariantList> &rows)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    // Declared before the first element, so that the elements are written without a prefix.
    xml.writeDefaultNamespace(kMain);
    xml.writeStartElement(kMain, QStringLiteral("worksheet"));
    xml.writeStartElement(kMain, QStringLiteral("sheetData"));
    for (int r = 0; r < rows.size(); ++r) {
        xml.writeStartElement(kMain, QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QVariant &value = rows.at(r).at(c);
            // No cell is written for a null or an empty text; the second test is needed because in
            // Qt 6 a variant holding an empty QString is not null. Later cells keep their column
            // through their reference: "a", null, "c" gives A1 and C1 and reads back with an empty
            // text between, while empty values at a row's end are lost.
            if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
                continue;
            xml.writeStartElement(kMain, QStringLiteral("c"));
            xml.writeAttribute(QStringLiteral("r"), reference(c, r + 1));
            if (value.typeId() == QMetaType::Bool) {
                xml.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
                xml.writeTextElement(kMain, QStringLiteral("v"), QString::number(value.toBool() ? 1 : 0));
            } else if (value.typeId() == QMetaType::QString) {
                // Texts stand in the cell itself, so the workbook needs no shared strings part.
                xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                xml.writeStartElement(kMain, QStringLiteral("is"));
                xml.writeTextElement(kMain, QStringLiteral("t"), value.toString());
                xml.writeEndElement();
            } else {
                xml.writeTextElement(kMain, QStringLiteral("v"), value.toString());
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    // Also closes sheetData and worksheet, which are still open.
    xml.writeEndDocument();
    return out;
}

} // namespace

QByteArray writeWorkbook(const QList<WorkbookSheetCells> &sheets, ZipParts packing)
{
    QByteArray book
        = R"(<?xml version="1.0" encoding="UTF-8"?>)"
          R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
          R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    QByteArray rels
        = R"(<?xml version="1.0" encoding="UTF-8"?>)"
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    QByteArray types
        = R"(<?xml version="1.0" encoding="UTF-8"?>)"
          R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
          R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
          R"(<Default Extension="xml" ContentType="application/xml"/>)"
          R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)";
    QList<std::pair<QString, QByteArray>> parts;
    for (int i = 0; i < sheets.size(); ++i) {
        // The number from one ties a sheet together: its sheetId, its relation rId1, its part
        // sheet1.xml and its content type all carry it.
        const QByteArray n = QByteArray::number(i + 1);
        // The name goes into a double-quoted attribute built by hand, so &, <, > and quotes have
        // to be escaped: R&D becomes R&amp;D.
        QString name = sheets.at(i).name.toHtmlEscaped();
        book += "<sheet name=\"" + name.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
              "Target=\"worksheets/sheet"
            + n + ".xml\"/>";
        // Without its own entry a sheet's part would fall under the default for .xml files and
        // count as plain XML.
        types += "<Override PartName=\"/xl/worksheets/sheet" + n
            + ".xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        parts.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), sheetXml(sheets.at(i).rows)});
    }
    book += "</sheets></workbook>";
    rels += "</Relationships>";
    types += "</Types>";
    // Each prepend goes before the last, so the archive ends up with the content types first, then
    // the package relations, the workbook, its relations and the sheets.
    parts.prepend({QStringLiteral("xl/_rels/workbook.xml.rels"), rels});
    parts.prepend({QStringLiteral("xl/workbook.xml"), book});
    parts.prepend({QStringLiteral("_rels/.rels"),
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
        R"(</Relationships>)"});
    parts.prepend({QStringLiteral("[Content_Types].xml"), types});
    return zipOf(parts, packing);
}

QByteArray mappingWorkbook(
    const QString &sheet, const QList<QVariantMap> &rows, const QStringList &without, ZipParts packing)
{
    // ordered_json keeps the columns in the order of the fixture, where plain json would sort them
    // by key; the sheet's columns follow that order.
    const nlohmann::ordered_json columns
        = DemoBackend::demoFixture(QStringLiteral("bulk-mapping.json")).at("columns");
    QVariantList header;
    QStringList keys;
    for (const auto &[key, title] : columns.items())
        if (!without.contains(QString::fromStdString(key))) {
            // `keys` and `header` grow together, so a column named in `without` is missing from
            // the header and from every row alike.
            keys << QString::fromStdString(key);
            header << QString::fromStdString(title.get<std::string>());
        }
    QList<QVariantList> cells{header};
    for (const QVariantMap &row : rows) {
        QVariantList line;
        // A key the row lacks gives an invalid variant, which sheetXml leaves out as an empty
        // cell; a key that is no column of the fixture is ignored. The header is row 1, so the
        // first of `rows` is row 2.
        for (const QString &key : keys)
            line << row.value(key);
        cells << line;
    }
    return writeWorkbook({{sheet, cells}}, packing);
}

} // namespace halvo::test
