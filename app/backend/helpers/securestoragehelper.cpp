/*
 * Encrypts one text into a JSON record in QSettings and reads it back. Writing pads the UTF-8
 * bytes, encrypts them under getKey() with a new IV and stores both parts as Base64. Reading runs
 * the same steps backwards in decrypt, where a step that fails ends in an absent value instead of
 * an exception. Both directions depend on the salt that getKey() keeps in the same settings: once
 * it is lost or replaced, the stored record no longer decrypts.
 */
#include "backend/helpers/securestoragehelper.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringDecoder>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <memory>

namespace halvo {

namespace {

constexpr int kBlock = 16;
// Fixed for every installation: changing it would make every stored identifier unreadable.
constexpr const char *kSeparator = "::";

QByteArray randomBytes(qsizetype count)
{
    // The generator fills whole 32-bit words, so count must be a multiple of 4; the callers ask
    // for 32 and 16.
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(
        reinterpret_cast<quint32 *>(bytes.data()), reinterpret_cast<quint32 *>(bytes.data() + count));
    return bytes;
}

// AES-256-CTR over the whole input; the same call encrypts and decrypts.
std::optional<QByteArray> aesCtr(
    const QByteArray &key, const QByteArray &iv, const QByteArray &input, bool encrypt)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
    const int ok = encrypt ? EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr, k, v)
                           : EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr, k, v);
    if (ok != 1)
        return std::nullopt;
    // CTR is a stream mode and adds no padding itself; pad() and unpad() do that outside this
    // function.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // One spare block covers the most an EVP update may write beyond its input; the resize below
    // cuts the buffer to the bytes really produced.
    QByteArray output(input.size() + kBlock, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    const auto *in = reinterpret_cast<const unsigned char *>(input.constData());
    if (encrypt) {
        if (EVP_EncryptUpdate(ctx.get(), out, &written, in, int(input.size())) != 1
            || EVP_EncryptFinal_ex(ctx.get(), out + written, &last) != 1)
            return std::nullopt;
    } else {
        if (EVP_DecryptUpdate(ctx.get(), out, &written, in, int(input.size())) != 1
            || EVP_DecryptFinal_ex(ctx.get(), out + written, &last) != 1)
            return std::nullopt;
    }
    output.resize(written + last);
    return output;
}

QByteArray pad(QByteArray data)
{
    // n runs from 1 to 16, and input that already fills its blocks gains a whole extra one, so
    // unpad() has a count to read. A 36-character UUID leaves 36 % 16 = 4, so n = 12 and 48 bytes
    // result.
    const int n = kBlock - int(data.size() % kBlock);
    data.append(QByteArray(n, char(n)));
    return data;
}

std::optional<QByteArray> unpad(const QByteArray &data)
{
    if (data.isEmpty() || data.size() % kBlock != 0)
        return std::nullopt;
    // The last byte is the pad length. A wrong key still yields bytes, so the range and the
    // repeated value are both tested before anything is cut off.
    const int n = static_cast<unsigned char>(data.back());
    if (n < 1 || n > kBlock)
        return std::nullopt;
    for (qsizetype i = data.size() - n; i < data.size(); ++i)
        if (static_cast<unsigned char>(data.at(i)) != n)
            return std::nullopt;
    return data.left(data.size() - n);
}

std::optional<QByteArray> strictBase64(const std::string &text)
{
    // Without the abort option Qt would skip invalid characters and return altered bytes.
    auto result = QByteArray::fromBase64Encoding(
        QByteArray::fromStdString(text), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

} // namespace

QString SecureStorageHelper::generateRandomSalt()
{
    return QString::fromLatin1(randomBytes(32).toHex());
}

QByteArray SecureStorageHelper::generateRandomIV()
{
    return randomBytes(kBlock);
}

QByteArray SecureStorageHelper::getKey()
{
    // The first call creates the salt and saves it at once; later calls must find the same one to
    // get the same key. The application name is part of the material too, so it has to be set
    // before this runs and stay unchanged.
    QSettings settings;
    QString salt = settings.value(QLatin1String(kSaltKey)).toString();
    if (salt.isEmpty()) {
        salt = generateRandomSalt();
        settings.setValue(QLatin1String(kSaltKey), salt);
        settings.sync();
    }
    const QString material = QCoreApplication::applicationName() + QLatin1String(kSeparator) + salt;
    return QCryptographicHash::hash(material.toUtf8(), QCryptographicHash::Sha256);
}

QCoro::Task<> SecureStorageHelper::writeEncrypted(QString value)
{
    const QByteArray key = getKey();
    // Under one key, a repeated IV would repeat the CTR key stream, hence a new one for each
    // write.
    const QByteArray iv = generateRandomIV();
    const auto cipher = aesCtr(key, iv, pad(value.toUtf8()), true);
    if (!cipher)
        throw std::runtime_error("Encryption failed");
    const nlohmann::ordered_json stored{
        {"iv", iv.toBase64().toStdString()},
        {"value", cipher->toBase64().toStdString()},
    };
    QSettings settings;
    settings.setValue(QLatin1String(kValueKey), QString::fromStdString(stored.dump()));
    settings.sync();
    co_return;
}

QCoro::Task<std::optional<QString>> SecureStorageHelper::readEncrypted()
{
    const QVariant stored = QSettings().value(QLatin1String(kValueKey));
    // Returning before getKey() means that a read with nothing stored does not create a salt.
    if (!stored.isValid())
        co_return std::nullopt;
    co_return decrypt(stored.toString(), getKey());
}

std::optional<QString> SecureStorageHelper::decrypt(const QString &stored, const QByteArray &key)
{
    if (key.size() != 32) // AES-256 reads exactly 32 key bytes
        return std::nullopt;
    // Parsing reports failure as a discarded value, which is not an object, so the next test
    // covers broken text as well.
    const auto json = nlohmann::ordered_json::parse(stored.toStdString(), nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    const auto ivText = json.find("iv");
    const auto valueText = json.find("value");
    if (ivText == json.end() || valueText == json.end() || !ivText->is_string() || !valueText->is_string())
        return std::nullopt;
    const auto iv = strictBase64(ivText->get<std::string>());
    const auto cipher = strictBase64(valueText->get<std::string>());
    // The cipher reads 16 IV bytes through a bare pointer, so the length must be settled before
    // aesCtr runs.
    if (!iv || !cipher || iv->size() != kBlock)
        return std::nullopt;
    const auto padded = aesCtr(key, *iv, *cipher, false);
    if (!padded)
        return std::nullopt;
    const auto plain = unpad(*padded);
    if (!plain)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work on conversion to QString, so hasError() has a meaning only after this
    // line.
    const QString text = decoder.decode(*plain);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace halvo
