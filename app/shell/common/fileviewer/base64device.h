#pragma once

// The bytes of well-formed Base64 text read as a random-access device: a block is decoded only
// when it is read, so a reader that seeks (the PDF engine reads a document's tables and the objects
// of the pages it draws) never decodes nor holds the rest of a large file.
//
//   if (auto device = Base64Device::over(text)) document.load(device.get());  // keep it open
//
// Well-formed is the standard alphabet in whole groups of four with at most two '=' at the end;
// the whole text is checked up front, so a bad character anywhere is never a shorter file.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>

namespace halvo {

class Base64Device final : public QIODevice {
public:
    // An open device over well-formed text; none for anything else.
    static std::unique_ptr<Base64Device> over(QString text);
    // All the bytes of well-formed text; none for anything else.
    static std::optional<QByteArray> decodeAll(QString text);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    Base64Device(QString text, qint64 size);

    // Shares the caller's text: the device reads it for as long as it lives.
    QString m_text;
    qint64 m_size = 0;
    QByteArray m_bytes;
};

} // namespace halvo
