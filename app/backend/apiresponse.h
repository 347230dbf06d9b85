#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <functional>
#include <optional>

namespace halvo {

// Reads a T out of a decoded JSON value; throws (any std::exception) on bad input.
template <typename T> using JsonReader = std::function<T(const nlohmann::ordered_json &)>;

template <typename T> struct ApiResponse;

// Why an answer that holds nothing its caller reads (an envelope that succeeds without data, a
// body of another service) fails.
inline QString wrongShapeText()
{
    return QStringLiteral("The answer does not have the expected shape");
}

namespace detail {

// The flags of an envelope and its "data" member when that is a JSON object.
struct EnvelopeHead {
    bool success = false;
    QString message;
    const nlohmann::ordered_json *data = nullptr;
};

// Meta form {"meta": {"error", "msg"}, "data"} or plain form {"success", "message", "data"};
// logs the raw body (secrets masked) and whether "data" is an object. Throws on a bad envelope.
EnvelopeHead readEnvelopeHead(const nlohmann::ordered_json &json);

// Strict plain form: "success" boolean and "message" text required, "data" kept as it is.
ApiResponse<nlohmann::ordered_json> readRawEnvelope(const nlohmann::ordered_json &json);

} // namespace detail

// The answer of a backend call: whether it succeeded, the backend's message and the typed data.
template <typename T> struct ApiResponse {
    bool success = false;
    QString message;
    std::optional<T> data;
    // An answer with an error status (outside 200 to 299): that status and the message its body
    // gave (empty when none); `message` stays the operation's own failure text, but for a refusal
    // (403) with a message, which is that message. 0 and empty for every other answer.
    int status = 0;
    QString serverMessage;

    // The server refused the call to the signed-in account's role (403); `message` says why when
    // the server did.
    bool refused() const { return status == 403; }

    static ApiResponse failure(QString text) { return ApiResponse{false, std::move(text), std::nullopt}; }

    // Reads the envelope; "data" goes through the reader only when it is a JSON object.
    // Throws when the envelope is malformed or the reader fails.
    static ApiResponse fromJson(const nlohmann::ordered_json &json, const JsonReader<T> &reader)
    {
        const detail::EnvelopeHead head = detail::readEnvelopeHead(json);
        ApiResponse response{head.success, head.message, std::nullopt};
        if (head.data)
            response.data = reader(*head.data);
        return response;
    }

    // Reads the plain form strictly and keeps "data" as it is (null gives absent).
    // The argument is typed T so that the call waits for T (clang reads non-dependent calls
    // at once, when the JSON type is still incomplete here).
    static ApiResponse fromRawJson(const T &json) requires std::same_as<T, nlohmann::ordered_json>
    {
        return detail::readRawEnvelope(json);
    }
};

} // namespace halvo
