// The two readers of the response envelope (declared in backend/apiresponse.h).

#include "backend/apiresponse.h"
#include "backend/http/httplog.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace halvo {

using Json = nlohmann::ordered_json;

namespace detail {

// A "meta" object takes precedence: when there is one, the top-level "success" and "message" are
// not looked at. Without it those two are read, and a missing or null one leaves the default of
// EnvelopeHead. A flag that is not a boolean makes get<bool>() throw a type_error.
EnvelopeHead readEnvelopeHead(const Json &json)
{
    http::logBody("🚨 Raw API Response:", json);
    if (!json.is_object())
        throw Json::type_error::create(302, "the envelope must be an object", &json);
    EnvelopeHead head;
    const auto textOf = [](const Json &value) {
        // A value of another JSON kind is kept as its JSON text, so a message of 42 becomes "42".
        return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
    };
    const auto meta = json.find("meta");
    if (meta != json.end() && meta->is_object()) {
        const auto error = meta->find("error");
        bool failed = false;
        if (error != meta->end() && !error->is_null())
            failed = error->get<bool>();
        // A missing or null "error" counts as success: {"meta":{}} gives true,
        // {"meta":{"error":true}} gives false.
        head.success = !failed;
        const auto msg = meta->find("msg");
        if (msg != meta->end() && !msg->is_null())
            head.message = textOf(*msg);
    } else {
        const auto success = json.find("success");
        if (success != json.end() && !success->is_null())
            head.success = success->get<bool>();
        const auto message = json.find("message");
        if (message != json.end() && !message->is_null())
            head.message = textOf(*message);
    }
    const auto data = json.find("data");
    if (data != json.end() && data->is_object()) {
        qDebug().noquote() << "data is map";
        // This points into the caller's json and copies nothing, so the head must not outlive that
        // value.
        head.data = &*data;
    } else {
        qDebug().noquote() << "data is not a map";
    }
    const auto errors = json.find("errors");
    if (errors != json.end() && !errors->is_null()) {
        if (!errors->is_array())
            throw Json::type_error::create(302, "\"errors\" must be a list", &*errors);
        for (const auto &item : *errors)
            (void)textOf(item);
    }
    return head;
}

// Stricter than readEnvelopeHead: at() throws when "success" or "message" is missing, and get
// throws when either is null or of another type. "data" may be any JSON kind here, not just an
// object.
ApiResponse<Json> readRawEnvelope(const Json &json)
{
    if (!json.is_object())
        throw Json::type_error::create(302, "the envelope must be an object", &json);
    ApiResponse<Json> response;
    response.success = json.at("success").get<bool>();
    response.message = QString::fromStdString(json.at("message").get<std::string>());
    const auto data = json.find("data");
    if (data != json.end() && !data->is_null())
        response.data = *data;
    const auto errors = json.find("errors");
    if (errors != json.end() && !errors->is_null() && !errors->is_array())
        throw Json::type_error::create(302, "\"errors\" must be a list", &*errors);
    return response;
}

} // namespace detail

} // namespace halvo
