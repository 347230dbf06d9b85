// Decryption of the stored device identifier: any stored text gives a value or none, never more.

#include "fuzzsupport.h"

#include "backend/helpers/securestoragehelper.h"

#include <QCryptographicHash>

using namespace halvo;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The key of the corpus entries; fuzz/make-corpus encrypts them with it.
    static const QByteArray key = QCryptographicHash::hash("fuzz-key", QCryptographicHash::Sha256);
    (void)SecureStorageHelper::decrypt(fuzz::qtext(data, size), key);
    (void)SecureStorageHelper::decrypt(fuzz::qtext(data, size), key.left(16));
    return 0;
}
