// A 20 MB PDF from the Base64 text the file service answers to its first rendered page (the file
// viewer's road: the whole text checked, the document read from it a block at a time), beside the
// PDF engine loading the same bytes from a file and rendering that page. Goal: at most 1.5 times.

#include "shell/common/fileviewer/fileviewerstate.h"

#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace halvo;

namespace {

constexpr int kPageWidth = 800;

// The demo report with an unused 20 MB stream object, and a cross-reference table over both.
const QByteArray &largePdf()
{
    static const QByteArray bytes = [] {
        QFile report(QStringLiteral(HALVO_FIXTURES_DIR "/demo/files/cbc-report.pdf"));
        if (!report.open(QIODevice::ReadOnly))
            throw std::runtime_error("missing demo report");
        QByteArray pdf = report.readAll();
        // Drop the old cross-reference table; keep the objects (1 to 5).
        pdf.truncate(pdf.indexOf("xref\n"));
        QList<qsizetype> offsets;
        for (int object = 1; object <= 5; ++object)
            offsets << pdf.indexOf(QByteArray::number(object) + " 0 obj");
        QByteArray padding(20 * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < padding.size(); ++i)
            padding[i] = char((i * 2654435761u) >> 13);
        offsets << pdf.size();
        pdf += "6 0 obj\n<< /Length " + QByteArray::number(padding.size()) + " >>\nstream\n" + padding
            + "\nendstream\nendobj\n";
        const qsizetype xref = pdf.size();
        pdf += "xref\n0 7\n0000000000 65535 f \n";
        for (qsizetype offset : offsets)
            pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        pdf += "trailer\n<< /Size 7 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return pdf;
    }();
    return bytes;
}

void pdfFromBase64ToFirstPage(benchmark::State &state)
{
    const FileBase64 file(
        FileBase64Fields{QStringLiteral("application/pdf"), QString::fromLatin1(largePdf().toBase64())});
    for (auto _ : state) {
        FileViewerState viewer;
        viewer.show(file);
        if (viewer.content() != FileViewerState::Pdf)
            state.SkipWithError("the PDF did not load");
        benchmark::DoNotOptimize(viewer.renderPage(0, kPageWidth));
    }
    state.SetBytesProcessed(state.iterations() * largePdf().size());
}
BENCHMARK(pdfFromBase64ToFirstPage)->Unit(benchmark::kMillisecond);

void pdfFromFileToFirstPage(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.pdf"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(largePdf()) != largePdf().size())
        throw std::runtime_error("cannot write the benchmark's PDF");
    out.close();
    for (auto _ : state) {
        QPdfDocument document;
        document.load(path);
        const QSizeF points = document.pagePointSize(0);
        benchmark::DoNotOptimize(
            document.render(0, QSize(kPageWidth, qRound(kPageWidth * points.height() / points.width()))));
    }
    state.SetBytesProcessed(state.iterations() * largePdf().size());
}
BENCHMARK(pdfFromFileToFirstPage)->Unit(benchmark::kMillisecond);

} // namespace
