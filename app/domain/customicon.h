#pragma once

// An icon described by its name and icon family ("Lucide", "Material" or "Health"); built by the
// screens and handed to the icon look-ups. Never read from JSON.

#include "domain/recordkit.h"

namespace halvo {

struct CustomIconFields {
    std::optional<QString> name;
    std::optional<qint64> codePoint;
    std::optional<QString> iconFamily;
    std::optional<double> size;
};

class CustomIcon final : public Record<CustomIcon, CustomIconFields> {
public:
    using Record::Record;
    static CustomIcon fromJson(const Json &) = delete;
    static Reader<CustomIcon> reader() = delete;
};

} // namespace halvo
