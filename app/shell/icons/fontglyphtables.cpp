// The glyph tables of the two icon fonts, in table order.
#include "shell/icons/iconhelper.h"

namespace halvo {

namespace {

// Lucide glyphs by kebab-case name; several names share a glyph.
const std::pair<const char *, char32_t> lucideGlyphs[] = {
    {"layout-dashboard", 0xE1C1},
    {"file-plus", 0xE0C9},
    {"file-check", 0xE0C1},
    {"credit-card", 0xE0AA},
    {"loader", 0xE109},
    {"alert-circle", 0xE077},
    {"clock", 0xE087},
    {"building-2", 0xE290},
    {"building-x", 0xE290},
    {"calendar-check", 0xE2B7},
    {"calendar-clock", 0xE304},
    {"calendar-arrow-right", 0xE304},
    {"user-search", 0xE1A2},
    {"user-check", 0xE1A0},
    {"user-minus", 0xE1A1},
    {"user-plus", 0xE1A2},
    {"truck", 0xE194},
    {"map-pin", 0xE111},
    {"activity", 0xE038},
    {"circle-check-big", 0xE226},
    {"circle-x", 0xE084},
    {"user-x", 0xE1A3},
    {"droplets", 0xE0B5},
    {"package-check", 0xE266},
    {"package-x", 0xE26A},
    {"flask-conical", 0xE0D5},
    {"file-clock", 0xE315},
    {"file-check-2", 0xE0C2},
    {"refresh-cw", 0xE145},
    {"scan-eye", 0xE0BA},
    {"eye-off", 0xE0BB},
    {"stethoscope", 0xE2F1},
    {"send-horizontal", 0xE152},
    {"file-text", 0xE0CC},
    {"file-output", 0xE0C8},
    {"file-badge", 0xE30F},
    {"file-down", 0xE318},
    {"badge-check", 0xE241},
    {"pause-circle", 0xE07F},
    {"ban", 0xE051},
    {"timer-off", 0xE249},
    {"archive", 0xE041},
    {"play-circle", 0xE080},
    {"send", 0xE152},
    {"user-cog", 0xE342},
    {"calendar-arrow-right-2", 0xE304},
    {"flask-conical-2", 0xE0D5},
    {"file-badge-2", 0xE30F},
    {"play-circle-2", 0xE080},
    {"pause-circle-2", 0xE07F},
    {"phone", 0xE133},
    {"phone-call", 0xE134},
    {"message-circle", 0xE116},
    {"bell", 0xE059},
    {"send-2", 0xE152},
    {"copy", 0xE09E},
    {"map-pin-2", 0xE111},
    {"user-round", 0xE19F},
    {"clipboard-list", 0xE086},
    {"file-heart", 0xE31B},
    {"receipt", 0xE3D3},
    {"file-badge-3", 0xE30F},
    {"history", 0xE1F5},
    {"timer", 0xE1E0},
    {"alert-triangle", 0xE193},
    {"arrow-up-circle", 0xE07B},
    {"notebook-pen", 0xE303},
    {"indian-rupee", 0xE0F8},
    {"percent", 0xE132},
    {"download", 0xE0B2},
    {"share-2", 0xE156},
    {"star", 0xE176},
    {"star-off", 0xE2B0},
    {"headphones", 0xE0F1},
    {"list-ordered", 0xE1D1},
    {"refresh-cw-2", 0xE145},
    {"check", 0xE06C},
    {"check-circle", 0xE07C},
    {"x", 0xE1B2},
    {"plus", 0xE13D},
    {"minus", 0xE11C},
    {"eye", 0xE0BA},
    {"search", 0xE151},
    {"filter", 0xE0DC},
    {"settings", 0xE154},
    {"home", 0xE0F5},
    {"user", 0xE19F},
    {"users", 0xE1A4},
    {"phone-incoming", 0xE136},
    {"phone-outgoing", 0xE139},
    {"map", 0xE110},
    {"navigation", 0xE123},
    {"calendar", 0xE063},
    {"file", 0xE0C0},
    {"folder", 0xE0D7},
    {"folder-open", 0xE247},
    {"building", 0xE1CC},
    {"package", 0xE129},
    {"shield", 0xE158},
    {"shield-check", 0xE1FF},
    {"lock", 0xE10B},
    {"unlock", 0xE10C},
    {"info", 0xE0F9},
    {"help-circle", 0xE082},
    {"chevron-left", 0xE06E},
    {"chevron-right", 0xE06F},
    {"chevron-up", 0xE070},
    {"chevron-down", 0xE06D},
    {"arrow-left", 0xE048},
    {"arrow-right", 0xE049},
    {"arrow-up", 0xE04A},
    {"arrow-down", 0xE042},
    {"more-horizontal", 0xE0B6},
    {"more-vertical", 0xE0B7},
    {"external-link", 0xE0B9},
    {"link", 0xE102},
    {"upload", 0xE19E},
    {"printer", 0xE141},
    {"bookmark", 0xE060},
    {"bell-ring", 0xE224},
    {"bell-off", 0xE05A},
    {"mail", 0xE10F},
    {"mail-open", 0xE363},
    {"star-half", 0xE20B},
    {"thumbs-up", 0xE18A},
    {"thumbs-down", 0xE189},
    {"award", 0xE04F},
    {"crown", 0xE1D6},
    {"tag", 0xE17F},
    {"hash", 0xE0EF},
    {"hourglass", 0xE296},
    {"alarm-clock", 0xE03A},
    {"circle", 0xE076},
    {"droplet", 0xE0B4},
    {"microscope", 0xE2E4},
    {"dna", 0xE393},
    {"brain", 0xE3C6},
    {"heart", 0xE0F2},
    {"heart-pulse", 0xE36E},
    {"syringe", 0xE2F2},
    {"pill", 0xE3BD},
    {"thermometer", 0xE186},
    {"scan-face", 0xE371},
    {"scan-line", 0xE258},
    {"badge-percent", 0xE479},
    {"shopping-cart", 0xE15C},
    {"shopping-bag", 0xE15B},
    {"wallet", 0xE204},
    {"banknote", 0xE052},
};

// Material Icons glyphs.
const std::pair<const char *, char32_t> materialGlyphs[] = {
    {"home", 0xE88A}, {"settings", 0xE8B8}, {"search", 0xE8B6}, {"user", 0xE7FD}, // person
    {"shopping_cart", 0xE8CC},
    // The operational statuses; the font has no outlined set, so "_outlined" names give the
    // glyph of the same name.
    {"check_circle_outline", 0xE92D}, {"access_time", 0xE192},
    {"engineering_outlined", 0xEA3C}, // engineering
    {"cancel_outlined", 0xE5C9}, // cancel
    {"beach_access", 0xEB3E}, {"build_circle_outlined", 0xEF48}, // build_circle
    {"warning_amber_outlined", 0xF083}, // warning_amber
};

// Copies a glyph array into a vector, keeping the row order and any repeated names. Taking the
// array by reference lets N be deduced, so adding a row needs no count to be changed. Repeated
// names are settled by the readers, and differently: the Lucide hash keeps the last row of a name,
// while the Material search stops at the first.
template <std::size_t N>
std::vector<std::pair<QString, char32_t>> toTable(const std::pair<const char *, char32_t> (&rows)[N])
{
    std::vector<std::pair<QString, char32_t>> table;
    // N is the exact row count, so the vector never has to grow while it is filled.
    table.reserve(N);
    // The names become QString once here, so look-ups compare them without converting again:
    // {"bell", 0xE059} becomes "bell" with 0xE059. Each byte is read as one Latin-1 character, so
    // a name in UTF-8 beyond ASCII would never match.
    for (const auto &[name, code] : rows)
        table.emplace_back(QString::fromLatin1(name), code);
    return table;
}

} // namespace

// Names are matched exactly, case and hyphens included. A glyph does not lead back to one name:
// "send", "send-2" and "send-horizontal" all give 0xE152. A new row needs a name not yet in the
// table, or it would replace the earlier one in the look-up hash.
const std::vector<std::pair<QString, char32_t>> &IconHelper::lucideTable()
{
    // Built on the first call, which C++ makes thread-safe, and kept until the program ends, so
    // callers may hold the returned reference. Being local, it is also ready for a caller that
    // runs during static initialisation.
    static const auto table = toTable(lucideGlyphs);
    return table;
}

// Names here use underscores, so "shopping_cart" is found in this table and "shopping-cart" only
// in the Lucide one. A name in both tables has a different code in each, as "user" has 0xE7FD here
// and 0xE19F there, so a code must travel with its own font family. The table is searched row by
// row, which suits its dozen rows.
const std::vector<std::pair<QString, char32_t>> &IconHelper::materialTable()
{
    // Filled once, like the Lucide table; later calls return the same vector.
    static const auto table = toTable(materialGlyphs);
    return table;
}

} // namespace halvo
