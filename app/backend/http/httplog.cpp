/*
 * Prints the console lines for a request, its answer, a failed download and an unreadable
 * response. Each function decides for itself whether a body belongs in its line by asking
 * bodiesPrint(), which reads one logging category. The lines go out through plain qDebug(), so
 * that category controls only the body text and not whether the rest appears. JSON bodies, headers
 * and addresses pass through logmask before they are printed.
 */
#include "backend/http/httplog.h"

#include "backend/helpers/logmask.h"
#include "backend/http/transport.h"

#include <QDebug>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace halvo::http {

// The threshold is only the default: QtInfoMsg leaves debug lines off, QtDebugMsg turns them on,
// and a logging rule for this category overrides either.
Q_LOGGING_CATEGORY(bodyCategory, kBodyCategory, bodyThreshold(kBuild))

// The category decides; the lines themselves print as every other line of ApiService, so that
// a development run's output reads as before.
bool bodiesPrint()
{
    return bodyCategory().isDebugEnabled();
}

namespace {

// A file part shows its name and size but not its content, as in "FormData{photo: a.png (2048
// bytes), note: x}".
QString formText(const MultipartForm &form)
{
    QStringList parts;
    for (const MultipartForm::Part &part : form.parts) {
        if (part.isFile)
            parts << QStringLiteral("%1: %2 (%3 bytes)").arg(part.name, part.fileName).arg(part.data.size());
        else
            parts << part.name + QLatin1String(": ")
                    + (logmask::isSecretMember(part.name.toStdString()) ? QString::fromLatin1(logmask::kMask)
                                                                        : part.value);
    }
    return QLatin1String("FormData{") + parts.join(QLatin1String(", ")) + u'}';
}

} // namespace

void logRequest(const char *method, const QString &address,
    const QList<QPair<QByteArray, QByteArray>> &headers, const nlohmann::ordered_json *body,
    const MultipartForm *form)
{
    // Both values go into one arg() call, which replaces the markers in a single pass. Chained
    // calls would take a percent escape in the address, such as %20, for another marker.
    qDebug().noquote()
        << QStringLiteral("➡️ [%1] %2").arg(QLatin1String(method), logmask::urlText(address));
    qDebug().noquote() << "Headers:" << logmask::headersText(headers);
    if (!bodiesPrint())
        return;
    if (body)
        qDebug().noquote() << "Body:" << logmask::jsonText(*body);
    else if (form)
        qDebug().noquote() << "Body:" << formText(*form);
}

void logAnswer(const Answer &answer, bool bytes)
{
    // For a 200 with a 12-byte body, the bytes flag gives "Response: 200 - <12 bytes>", and with
    // bodies off the line ends after 200.
    if (answer.ok()) {
        QString line = QStringLiteral("✅ Response: %1").arg(answer.status);
        if (bodiesPrint())
            line += QLatin1String(" - ")
                + (bytes ? QStringLiteral("<%1 bytes>").arg(answer.body.size())
                         : logmask::bodyText(answer.body));
        qDebug().noquote() << line;
    } else {
        // Status 0 means that no answer arrived and prints as "null".
        const QString code = answer.status ? QString::number(answer.status) : QStringLiteral("null");
        const QString message = answer.message.isEmpty() ? QStringLiteral("null") : answer.message;
        qDebug().noquote() << QStringLiteral("❌ Error: %1 - %2").arg(code, message);
    }
}

void logDownloadFailure(const Answer &answer)
{
    switch (answer.failure) {
    case Failure::None:
        return;
    case Failure::RefusedPath:
        qDebug().noquote() << "🚨 Unknown Error:" << answer.causeText();
        return;
    case Failure::ConnectTimeout:
        qDebug().noquote() << "🚨 Connection Timeout";
        return;
    case Failure::ReceiveTimeout:
        qDebug().noquote() << "🚨 Receive Timeout";
        return;
    case Failure::BadStatus:
        // The + binds tighter than <<, so status and body reach qDebug() as one string.
        qDebug().noquote() << QStringLiteral("🚨 Error: %1").arg(answer.status)
                + (bodiesPrint() ? QLatin1String(" - ") + logmask::bodyText(answer.body) : QString());
        return;
    case Failure::Cancelled:
        qDebug().noquote() << "🚨 Request Cancelled";
        return;
    case Failure::Other:
        qDebug().noquote() << "🚨 Unexpected Error:" << answer.message;
        return;
    }
}

void logUnreadable(const std::exception &error)
{
    qDebug().noquote() << "Response could not be read:" << QString::fromUtf8(error.what());
}

void logBody(const char *label, const nlohmann::ordered_json &body)
{
    // The masked text is built only when it will be printed, so large bodies cost nothing
    // otherwise.
    if (bodiesPrint())
        qDebug().noquote() << label << logmask::jsonText(body);
}

} // namespace halvo::http
