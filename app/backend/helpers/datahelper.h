#pragma once

#include "domain/option.h"

#include <QString>

namespace halvo {

class DataHelper {
public:
    DataHelper() = delete;

    // The options of the first collection named exactly `name`; empty when none is.
    static List<Option> parseOptions(const List<EntityOption> &collections, const QString &name);

    // The colour ("#RRGGBB", Material palette) of an order stage or status text; grey for any
    // text not in the fixed table, lower-case spellings included.
    static QString getLabOrderStatusColor(const QString &status);

    // Whether a JSON Web Token is well formed and its "exp" (whole seconds) lies strictly after
    // now. The signature is not checked.
    static bool isValidToken(const QString &token);
};

} // namespace halvo
