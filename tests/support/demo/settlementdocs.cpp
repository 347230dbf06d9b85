// The demo settlements' documents: the invoice and the settlement report of a settlement whose
// documents were sent, drawn as one-page PDFs from the settlement as the run holds it, and the labs'
// stored documents.

#include "demo/democontext.h"
#include "demo/ledger.h"

#include <QLocale>

namespace halvo::test::demo {

namespace {

// "INR 12,575.00"; "-" for a missing amount.
std::string inr(const Json &value)
{
    if (!value.is_number())
        return "-";
    // The locale is fixed so that the grouping and the decimal point do not follow the machine's
    // settings. Thousands are grouped in threes, so 1234567.5 becomes "INR 1,234,567.50".
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return "INR " + locale.toString(value.get<double>(), 'f', 2).toStdString();
}

// An empty text becomes "-", so that a label on the page still has something printed beside it.
std::string orDash(const Json &object, const char *key)
{
    const std::string value = text(object, key);
    return value.empty() ? "-" : value;
}

// A PDF string literal: backslashes and parentheses escaped, anything outside printable ASCII
// replaced.
std::string literal(const std::string &line)
{
    std::string out = "(";
    for (const char c : line) {
        // An unescaped parenthesis could end the PDF string early or leave it open, so "a(b" is
        // written as "(a\(b)".
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return out + ")";
}

// One A4 page of Courier text: a title, then the lines (an empty line leaves a gap).
QByteArray onePage(const std::string &title, const std::vector<std::string> &lines)
{
    // Text is painted in the current fill colour, so "0 g" goes back to black after the coloured
    // bar is drawn.
    std::string content = "0.16 0.38 0.74 rg 40 800 515 2 re f 0 g\n";
    content += "BT /F1 18 Tf 60 772 Td " + literal(title) + " Tj ET\n";
    int y = 740;
    for (const std::string &line : lines) {
        if (!line.empty())
            content += "BT /F1 11 Tf 60 " + std::to_string(y) + " Td " + literal(line) + " Tj ET\n";
        y -= 18;
    }
    // An object's number is its place in this list plus one, and references such as "5 0 R" rely
    // on that order. /Length counts the bytes of the content only, without the stream keywords
    // around it.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, because the cross-reference table
        // must point at the first byte of "1 0 obj" and its followers.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table counts one entry more than there are objects, because entry 0 is the head of the
    // free list: five objects give "0 6".
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[24];
        // A cross-reference entry must be exactly 20 bytes, so the space before the newline
        // belongs to the format: 10 + 1 + 5 + 1 + 1 + 2. With its terminator the entry fits the
        // 24-byte buffer.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + std::to_string(xref) + "\n%%EOF\n";
    return QByteArray::fromStdString(pdf);
}

// The amounts are fields that workedOut() adds, so the settlement passed here must be its result
// rather than the stored record.
QByteArray invoice(const Json &s)
{
    return onePage("Halvo Health Technologies - Tax Invoice",
        {"Invoice no.      " + orDash(s, "invoiceNumber"),
            "Settlement       " + orDash(s, "settlementReferenceNo"),
            "Billed to        " + orDash(s, "labName"), "Lab GSTIN        " + orDash(s, "labGstin"),
            "Halvo GSTIN      " + orDash(s, "halvoGstin"),
            "Period           " + orDash(s, "settlementPeriodStart") + " to "
                + orDash(s, "settlementPeriodEnd"),
            "", "Commission on Halvo collected   " + inr(s.value("totalCommissionOnHalvoCollected", Json())),
            "Commission on lab collected     " + inr(s.value("totalCommissionOnLabCollected", Json())),
            "GST on commission               " + inr(s.value("gstOnCommission", Json())),
            "Total with GST                  " + inr(s.value("totalWithGst", Json()))});
}

QByteArray report(const Json &s)
{
    std::vector<std::string> lines = {"Lab              " + orDash(s, "labName"),
        "Period           " + orDash(s, "settlementPeriodStart") + " to " + orDash(s, "settlementPeriodEnd"),
        "Direction        " + orDash(s, "settlementDirection"), "",
        "Halvo collected         " + inr(s.value("totalHalvoCollectedAmount", Json())),
        "Net payable to lab      " + inr(s.value("netPayableToLab", Json())),
        "Lab collected           " + inr(s.value("totalLabCollectedAmount", Json())),
        "Net settlement          " + inr(s.value("netSettlementAmount", Json())), "", "Orders"};
    const Json orders = s.value("orders", Json::array());
    // The lines above fill 10 places, so at most 26 orders are listed. The 36th line then stands
    // at y = 740 - 35 * 18 = 110, still on the page.
    for (std::size_t i = 0; i < orders.size() && lines.size() < 36; ++i) {
        const Json &order = orders.at(i);
        lines.push_back("  " + orDash(order, "orderId") + "  " + orDash(order, "paymentCollectedBy") + "  "
            + inr(order.value("netImpact", Json())));
    }
    return onePage("Settlement report " + orDash(s, "settlementReferenceNo"), lines);
}

} // namespace

// A file id finds its document only once the matching sent flag is true. The PDF is drawn anew for
// each request, so it shows the orders and status of that moment.
std::optional<DemoFile> settlementDocument(DemoContext &ctx, const std::string &id)
{
    // Without this check an empty id would match a sent settlement whose file id is an empty text.
    if (id.empty())
        return std::nullopt;
    for (const Json &s : ctx.store("settlements").at("settlements")) {
        if (s.value("invoiceSent", Json()) == true && text(s, "invoiceFileId") == id)
            return DemoFile{"application/pdf", invoice(workedOut(ctx, s))};
        if (s.value("reportSent", Json()) == true && text(s, "settlementReportFileId") == id)
            return DemoFile{"application/pdf", report(workedOut(ctx, s))};
    }
    return std::nullopt;
}

std::optional<DemoFile> labDocument(DemoContext &ctx, const std::string &id)
{
    if (id.empty())
        return std::nullopt;
    // value() returns a copy of the documents, or an empty array for a lab without any, and the
    // inner loop keeps that copy alive while it runs. The first document with the id is the
    // answer.
    for (const Json &lab : ctx.store("labs").at("labs"))
        for (const Json &document : lab.value("documents", Json::array()))
            if (text(document, "fileId") == id)
                return DemoFile{"application/pdf",
                    onePage(text(document, "documentLabel"),
                        {"Lab              " + text(lab, "name"),
                            "File             " + text(document, "fileName"),
                            std::string("Verified         ")
                                + (document.value("verified", false) ? "yes" : "no")})};
    return std::nullopt;
}

} // namespace halvo::test::demo
