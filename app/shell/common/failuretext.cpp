/*
 * Turns a caught failure into text by its runtime type, so callers must catch by reference: a copy
 * sliced to std::exception would lose the ApiError wording and its refusal.
 */
#include "shell/common/failuretext.h"

#include "backend/apiservice.h"

namespace halvo::FailureText {

QString exception(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const ApiError *>(&error))
        return api->text();
    return QStringLiteral("Exception: ") + QString::fromUtf8(error.what());
}

QString occurred(const std::exception &error)
{
    return QStringLiteral("An error occurred: ") + exception(error);
}

QString refusal(const std::exception &error)
{
    const auto *api = dynamic_cast<const ApiError *>(&error);
    return api ? api->refusal() : QString();
}

} // namespace halvo::FailureText
