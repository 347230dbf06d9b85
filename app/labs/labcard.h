#pragma once

// What a lab card of the labs directory shows, decided from the lab alone: the status chip, the
// contact rows with their "Not provided" rules, the address line, the document count and the logo.

#include "domain/lab.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct SemanticColors;

// The status chip's label and colour.
struct LabStatusChip {
    QString label;
    QColor color;

    // By the status in upper case: the six verification codes; any other text as received, in
    // grey; a lab without a status counts as "INACTIVE". Grey and brown are lighter in the dark
    // theme.
    static LabStatusChip of(
        const std::optional<QString> &status, bool lightTheme, const SemanticColors &colors);
    bool operator==(const LabStatusChip &) const = default;
};

namespace LabCardRules {

inline constexpr auto notProvided = "Not provided";

// An e-mail address or phone number: "Not provided" when the lab has none; an empty text stays
// empty.
QString contact(const std::optional<QString> &value);
// "address1, city, state" of the parts that are there and not empty; "Not provided" without an
// address or when no part is left.
QString formatAddress(const std::optional<Address> &address);
// "1 document", "3 documents"; empty without documents (the card then has no footer).
QString documents(const std::optional<List<Document>> &documents);

} // namespace LabCardRules

// One card (QML: labCard), made for the theme in force.
struct LabCardModel {
    Q_GADGET
    QML_VALUE_TYPE(labCard)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel FINAL)
    Q_PROPERTY(QColor statusColor MEMBER statusColor FINAL)
    Q_PROPERTY(QString email MEMBER email FINAL)
    Q_PROPERTY(QString phone MEMBER phone FINAL)
    Q_PROPERTY(QString address MEMBER address FINAL)
    Q_PROPERTY(QString documents MEMBER documents FINAL)
    Q_PROPERTY(bool showsFooter MEMBER showsFooter FINAL)
    Q_PROPERTY(QUrl logo MEMBER logo FINAL)
    Q_PROPERTY(bool hasLogo MEMBER hasLogo FINAL)
    Q_PROPERTY(halvo::AppIconData labIcon MEMBER labIcon FINAL)
    Q_PROPERTY(halvo::AppIconData mailIcon MEMBER mailIcon FINAL)
    Q_PROPERTY(halvo::AppIconData phoneIcon MEMBER phoneIcon FINAL)
    Q_PROPERTY(halvo::AppIconData addressIcon MEMBER addressIcon FINAL)
    Q_PROPERTY(halvo::AppIconData documentIcon MEMBER documentIcon FINAL)
    Q_PROPERTY(halvo::AppIconData arrowIcon MEMBER arrowIcon FINAL)
    Q_PROPERTY(QColor mailColor MEMBER mailColor FINAL)
    Q_PROPERTY(QColor phoneColor MEMBER phoneColor FINAL)
    Q_PROPERTY(QColor addressColor MEMBER addressColor FINAL)

public:
    QString name;
    QString statusLabel;
    QColor statusColor;
    QString email;
    QString phone;
    QString address;
    QString documents;
    bool showsFooter = false;
    QUrl logo;
    bool hasLogo = false;
    AppIconData labIcon;
    AppIconData mailIcon;
    AppIconData phoneIcon;
    AppIconData addressIcon;
    AppIconData documentIcon;
    AppIconData arrowIcon;
    QColor mailColor;
    QColor phoneColor;
    QColor addressColor;

    static LabCardModel of(const Lab &lab, bool lightTheme, const SemanticColors &colors);
    // The card for the theme in force.
    static LabCardModel of(const Lab &lab);

    bool operator==(const LabCardModel &) const = default;
};

} // namespace halvo
