#pragma once

#include "backend/apiservice.h"

#include <QString>

#include <exception>

namespace halvo {

// The text form of a caught failure as the sign-in pages show it: the client's own text for an
// ApiError, "Exception: " and the message for anything else.
inline QString signinFailureText(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const ApiError *>(&error))
        return api->text();
    return QStringLiteral("Exception: ") + QString::fromUtf8(error.what());
}

} // namespace halvo
