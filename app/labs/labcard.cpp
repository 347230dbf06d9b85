/*
 * Turns a Lab into the finished texts, colours and icons of one directory card.
 * LabCardModel::of(lab) reads the current theme and passes it to the longer overload, which takes
 * the chip from LabStatusChip::of and the texts from LabCardRules. The result is a plain value
 * with no tie to the theme, so a theme change needs a new card.
 */
#include "labs/labcard.h"

#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include <QStringList>

namespace halvo {

LabStatusChip LabStatusChip::of(
    const std::optional<QString> &status, bool lightTheme, const SemanticColors &colors)
{
    const QColor grey = lightTheme ? QColor(0x9E, 0x9E, 0x9E) : QColor(0xBD, 0xBD, 0xBD);
    const QColor brown = lightTheme ? QColor(0x79, 0x55, 0x48) : QColor(0xA1, 0x88, 0x7F);
    // The received text is kept beside its upper-case copy: "active" matches ACTIVE, while an
    // unknown "on_hold" is shown as "on_hold", not "ON_HOLD".
    const QString raw = status.value_or(QStringLiteral("INACTIVE"));
    const QString code = raw.toUpper();
    if (code == u"ACTIVE")
        return {QStringLiteral("Active"), colors.success};
    if (code == u"INACTIVE")
        return {QStringLiteral("Inactive"), grey};
    if (code == u"PENDING_VERIFICATION")
        return {QStringLiteral("Pending"), colors.warning};
    if (code == u"VERIFICATION_IN_PROGRESS")
        return {QStringLiteral("In Progress"), colors.info};
    if (code == u"VERIFICATION_FAILED")
        return {QStringLiteral("Failed"), colors.error};
    if (code == u"ARCHIVE")
        return {QStringLiteral("Archived"), brown};
    return {raw, grey};
}

namespace LabCardRules {

QString contact(const std::optional<QString> &value)
{
    return value ? *value : QString::fromLatin1(notProvided);
}

QString formatAddress(const std::optional<Address> &address)
{
    if (!address)
        return QString::fromLatin1(notProvided);
    // The first star opens the optional, the second reaches the record's fields; the null check
    // above must come first.
    const AddressFields &a = **address;
    QStringList parts;
    if (!a.address1.isEmpty())
        parts << a.address1;
    // City is the optional part, so it is tested for null before it is read. With address1 "12
    // Hill Rd", no city and state "Goa", the line becomes "12 Hill Rd, Goa", without a stray
    // comma.
    if (a.city && !a.city->isEmpty())
        parts << *a.city;
    if (!a.state.isEmpty())
        parts << a.state;
    return parts.isEmpty() ? QString::fromLatin1(notProvided) : parts.join(QStringLiteral(", "));
}

QString documents(const std::optional<List<Document>> &documents)
{
    // A missing list and an empty one both give an empty text, which LabCardModel::of uses to hide
    // the footer.
    if (!documents || documents->isEmpty())
        return {};
    const qsizetype n = documents->size();
    return QString::number(n) + (n == 1 ? QStringLiteral(" document") : QStringLiteral(" documents"));
}

} // namespace LabCardRules

LabCardModel LabCardModel::of(const Lab &lab, bool lightTheme, const SemanticColors &colors)
{
    const auto icon = [](const char *name) {
        return AppIconData(IconHelper::getLucideIcon(QString::fromLatin1(name)));
    };
    const LabStatusChip chip = LabStatusChip::of(lab->status, lightTheme, colors);
    LabCardModel card;
    card.name = lab->name;
    card.statusLabel = chip.label;
    card.statusColor = chip.color;
    card.email = LabCardRules::contact(lab->email);
    card.phone = LabCardRules::contact(lab->phone);
    card.address = LabCardRules::formatAddress(lab->address);
    card.documents = LabCardRules::documents(lab->documents);
    card.showsFooter = !card.documents.isEmpty();
    // A null or empty path counts as no logo, and the URL then stays empty.
    card.hasLogo = lab->logoPath && !lab->logoPath->isEmpty();
    if (card.hasLogo)
        card.logo = QUrl(*lab->logoPath);
    card.labIcon = icon("flask-conical");
    card.mailIcon = icon("mail");
    card.phoneIcon = icon("phone");
    card.addressIcon = icon("map-pin");
    card.documentIcon = icon("file-text");
    card.arrowIcon = icon("chevron-right");
    card.mailColor = FixedColors::blue;
    card.phoneColor = FixedColors::green;
    card.addressColor = FixedColors::orange;
    return card;
}

LabCardModel LabCardModel::of(const Lab &lab)
{
    // Dark mode and colours come from the same controller, so the chip's greys match the semantic
    // colours.
    const ThemeController *theme = ThemeController::instance();
    return of(lab, !theme->dark(), theme->colors());
}

} // namespace halvo
