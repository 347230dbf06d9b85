#include "shell/common/fileviewer/base64device.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

// The character check runs over the whole text of every file: 32 characters a step where the
// processor has AVX2, and otherwise a plain loop that GCC vectorises at -O3 only.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HALVO_BASE64_AVX2 1
#include <immintrin.h>
#endif
#if defined(__GNUC__) && !defined(__clang__)
#define HALVO_VECTORISE [[gnu::optimize("O3")]]
#else
#define HALVO_VECTORISE
#endif

namespace halvo {

namespace {

// Groups of four characters decoded at a time.
constexpr qint64 kGroups = 1 << 14;

// Without branches and in 16 bits, so that the loop vectorises.
HALVO_VECTORISE bool onlyAlphabetPlain(const char16_t *text, qsizetype size)
{
    char16_t bad = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i];
        bad |= (char16_t(c - u'A') >= 26) & (char16_t(c - u'a') >= 26) & (char16_t(c - u'0') >= 10)
            & (c != u'+') & (c != u'/');
    }
    return !bad;
}

#ifdef HALVO_BASE64_AVX2
// 32 characters a step: narrowed to bytes (anything above 255 becomes 0 or 255, neither in the
// alphabet), then each byte classed by its two halves in two table look-ups. A byte is in the
// alphabet when the classes of its halves meet:
//   high 2: low B or F ('+', '/')   high 3: low 0-9 (digits)
//   high 4 and 6: low 1-F ('A'-'O', 'a'-'o')   high 5 and 7: low 0-A ('P'-'Z', 'p'-'z')
[[gnu::target("avx2")]] bool onlyAlphabetAvx2(const char16_t *text, qsizetype size)
{
    const __m256i highClass = _mm256_setr_epi8(0, 0, 1, 2, 4, 8, 4, 8, 0, 0, 0, 0, 0, 0, 0, 0, //
        0, 0, 1, 2, 4, 8, 4, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i lowClass = _mm256_setr_epi8(2 | 8, 2 | 4 | 8, 2 | 4 | 8, 2 | 4 | 8, 2 | 4 | 8, 2 | 4 | 8,
        2 | 4 | 8, 2 | 4 | 8, 2 | 4 | 8, 2 | 4 | 8, 4 | 8, 1 | 4, 4, 4, 4, 1 | 4, //
        2 | 8, 2 | 4 | 8, 2 | 4 | 8, 2 | 4 | 8, 2 | 4 | 8, 2 | 4 | 8, 2 | 4 | 8, 2 | 4 | 8, 2 | 4 | 8,
        2 | 4 | 8, 4 | 8, 1 | 4, 4, 4, 4, 1 | 4);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i zero = _mm256_setzero_si256();
    __m256i bad = zero;
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + i));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + i + 16));
        const __m256i bytes = _mm256_packus_epi16(first, second);
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
        const __m256i low = _mm256_and_si256(bytes, nibble);
        const __m256i classes
            = _mm256_and_si256(_mm256_shuffle_epi8(highClass, high), _mm256_shuffle_epi8(lowClass, low));
        bad = _mm256_or_si256(bad, _mm256_cmpeq_epi8(classes, zero));
    }
    return _mm256_testz_si256(bad, bad) && onlyAlphabetPlain(text + i, size - i);
}
#endif

bool onlyAlphabet(const char16_t *text, qsizetype size)
{
#ifdef HALVO_BASE64_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return onlyAlphabetAvx2(text, size);
#endif
    return onlyAlphabetPlain(text, size);
}

// Below this many characters one thread reads the whole text; above it the check is bound by
// how fast memory is read, and the text is split among a few threads.
constexpr qsizetype kSplitAbove = qsizetype(1) << 22;
constexpr unsigned kMostThreads = 4;

bool allInAlphabet(const char16_t *text, qsizetype size)
{
    const unsigned parts
        = size > kSplitAbove ? std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads) : 1u;
    const qsizetype length = size / parts;
    const auto from = [&](unsigned part) {
        return length * part;
    };
    const auto to = [&](unsigned part) {
        return part + 1 == parts ? size : length * (part + 1);
    };
    // Parts 1 and on are read by helpers; a part no helper could be started for is read here.
    std::vector<char> partOk(parts, 1);
    std::vector<std::thread> helpers;
    helpers.reserve(parts);
    try {
        for (unsigned part = 1; part < parts; ++part) {
            helpers.emplace_back([&, part] {
                partOk[part] = onlyAlphabet(text + from(part), to(part) - from(part));
            });
        }
    } catch (const std::system_error &) {
    }
    partOk[0] = onlyAlphabet(text, to(0));
    for (unsigned part = unsigned(helpers.size()) + 1; part < parts; ++part)
        partOk[part] = onlyAlphabet(text + from(part), to(part) - from(part));
    for (std::thread &helper : helpers)
        helper.join();
    return std::all_of(partOk.cbegin(), partOk.cend(), [](char ok) {
        return ok != 0;
    });
}

// The decoded size of well-formed text; none for anything else.
std::optional<qint64> decodedSize(QStringView text)
{
    const qsizetype size = text.size();
    if (size == 0 || size % 4 != 0)
        return std::nullopt;
    const qsizetype padding = text.endsWith(u"==") ? 2 : text.endsWith(u'=') ? 1 : 0;
    if (!allInAlphabet(reinterpret_cast<const char16_t *>(text.utf16()), size - padding))
        return std::nullopt;
    return qint64(size) / 4 * 3 - padding;
}

} // namespace

Base64Device::Base64Device(QString text, qint64 size)
    : m_text(std::move(text))
    , m_size(size)
{
}

std::unique_ptr<Base64Device> Base64Device::over(QString text)
{
    const std::optional<qint64> size = decodedSize(text);
    if (!size)
        return nullptr;
    std::unique_ptr<Base64Device> device(new Base64Device(std::move(text), *size));
    device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return device;
}

std::optional<QByteArray> Base64Device::decodeAll(QString text)
{
    const std::unique_ptr<Base64Device> device = over(std::move(text));
    if (!device)
        return std::nullopt;
    QByteArray bytes(device->size(), Qt::Uninitialized);
    if (device->read(bytes.data(), bytes.size()) != bytes.size())
        return std::nullopt;
    return bytes;
}

qint64 Base64Device::readData(char *data, qint64 maxSize)
{
    const qint64 at = pos();
    const qint64 wanted = std::min(maxSize, m_size - at);
    if (wanted <= 0)
        return 0;
    // The last group whose bytes are wanted.
    const qint64 lastGroup = (at + wanted - 1) / 3;
    qint64 done = 0;
    while (done < wanted) {
        const qint64 from = at + done;
        const qint64 group = from / 3;
        const qint64 groups = std::min(kGroups, lastGroup - group + 1);
        // Checked up front: every character is in the alphabet or trailing padding.
        const QByteArray chars = QStringView(m_text).sliced(group * 4, groups * 4).toLatin1();
        m_bytes.resize(groups * 3);
        if (EVP_DecodeBlock(reinterpret_cast<unsigned char *>(m_bytes.data()),
                reinterpret_cast<const unsigned char *>(chars.constData()), int(chars.size()))
            != groups * 3)
            return done > 0 ? done : -1;
        const qint64 skip = from - group * 3;
        const qint64 take = std::min(groups * 3 - skip, wanted - done);
        std::memcpy(data + done, m_bytes.constData() + skip, size_t(take));
        done += take;
    }
    return done;
}

} // namespace halvo
