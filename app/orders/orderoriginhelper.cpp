/*
 * Gives the codes of an order's origin a readable label and an icon. Labels are derived from the
 * code's own spelling, so a new code gets one without a change here, while icons are chosen by
 * exact, case-sensitive comparison. Each icon method ends in a general icon, so an unknown code
 * still shows one.
 */
#include "orders/orderoriginhelper.h"

#include "orders/orderlooks.h"
#include "shell/icons/iconhelper.h"

namespace halvo {

std::optional<QString> OrderOriginHelper::channelLabel(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    return pretty(*code);
}

// Capitalises each word: "WHATSAPP_FLOW" becomes "Whatsapp Flow". Skipping empty parts keeps
// doubled or outer underscores from leaving extra spaces, and an empty code gives an empty text.
QString OrderOriginHelper::pretty(const QString &code)
{
    QStringList words;
    for (const QString &part : code.split(u'_', Qt::SkipEmptyParts))
        words << part.left(1).toUpper() + part.mid(1).toLower();
    return words.join(u' ');
}

AppIconData OrderOriginHelper::channelIcon(const QString &code)
{
    if (code == u"CONSUMER")
        return lucideIcon("user");
    if (code == u"PARTNER")
        return lucideIcon("users");
    if (code == u"DIRECT")
        return lucideIcon("building-2");
    return OrderLooks::lucideGlyph(0xE0E2);
}

AppIconData OrderOriginHelper::checkoutIcon(const QString &code)
{
    if (code == u"CONSUMER_APP")
        return OrderLooks::lucideGlyph(0xE163);
    if (code == u"PARTNER_APP")
        return lucideIcon("users");
    if (code == u"WHATSAPP_FLOW")
        return lucideIcon("message-circle");
    if (code == u"DASHBOARD")
        return OrderLooks::lucideGlyph(0xE11D);
    return OrderLooks::lucideGlyph(0xE0E8);
}

AppIconData OrderOriginHelper::partnerIcon(const QString &code)
{
    if (code == u"AGENT")
        return lucideIcon("user-check");
    if (code == u"CORPORATE")
        return lucideIcon("building-2");
    if (code == u"REFERRER")
        return lucideIcon("share-2");
    return lucideIcon("users");
}

} // namespace halvo
