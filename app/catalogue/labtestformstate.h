#pragma once

// The mapping form of one test for one lab: which of the test's service types the lab offers
// with their prices and priority, the lab's parameters and instructions, the reporting time, the
// lab's own name of the test and its visibility. It validates on Save and hands the mapping body
// to the page's submit action, which posts it and closes the dialog when the server accepts it.
//
//   LabTestFormSetup setup{row, labId, row->mapping, [](Json body) -> QCoro::Task<> { ... }};
//   PresentationRequest::ownView("LabTestForm", {{"setup", QVariant::fromValue(setup)}});
//   // QML: LabTestFormState { request: host.request; view: dialog.contentItem }

#include "domain/labtestlist.h"
#include "shell/common/viewstate.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/icons/appicon.h"
#include "shell/routing/responsivecontext.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace halvo {

// What the form is opened with.
struct LabTestFormSetup {
    LabTestList test;
    QString labId;
    std::optional<LabTestMap> mapping;
    std::function<QCoro::Task<>(nlohmann::ordered_json)> submit;
};

// One service type card of the form.
struct LabTestServiceCard {
    Q_GADGET
    QML_VALUE_TYPE(labTestServiceCard)
    Q_PROPERTY(QString wire MEMBER wire FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool on MEMBER on FINAL)
    Q_PROPERTY(QString baseText MEMBER baseText FINAL)
    Q_PROPERTY(QString offerText MEMBER offerText FINAL)
    Q_PROPERTY(QString priorityText MEMBER priorityText FINAL)
    Q_PROPERTY(QString baseError MEMBER baseError FINAL)
    Q_PROPERTY(QString offerError MEMBER offerError FINAL)
    Q_PROPERTY(QString priorityError MEMBER priorityError FINAL)
    Q_PROPERTY(QString effectivePrice MEMBER effectivePrice FINAL)
    Q_PROPERTY(bool hasOffer MEMBER hasOffer FINAL)

public:
    QString wire;
    QString label;
    bool on = false;
    QString baseText;
    QString offerText;
    QString priorityText;
    QString baseError;
    QString offerError;
    QString priorityError;
    QString effectivePrice;
    bool hasOffer = false;
    bool operator==(const LabTestServiceCard &) const = default;
};

// One parameter row.
struct LabTestParameterRow {
    Q_GADGET
    QML_VALUE_TYPE(labTestParameterRow)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(bool calculated MEMBER calculated FINAL)
    Q_PROPERTY(QString badge MEMBER badge FINAL)
    Q_PROPERTY(QColor badgeColor MEMBER badgeColor FINAL)

public:
    QString name;
    bool calculated = false;
    QString badge;
    QColor badgeColor;
    bool operator==(const LabTestParameterRow &) const = default;
};

class LabTestFormState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    // The dialog's request: the form is set up from its "setup" once.
    Q_PROPERTY(halvo::PresentationRequest *request READ request WRITE setRequest NOTIFY setupChanged FINAL)
    Q_PROPERTY(double dialogWidth READ dialogWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool compact READ compact NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool initialized READ initialized NOTIFY setupChanged FINAL)
    Q_PROPERTY(bool noServiceTypes READ noServiceTypes NOTIFY setupChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY setupChanged FINAL)
    Q_PROPERTY(halvo::AppIconData headerIcon READ headerIcon NOTIFY setupChanged FINAL)
    Q_PROPERTY(QString testName READ testName NOTIFY setupChanged FINAL)
    // One card per service type of the test (the count never changes, so a keystroke rebuilds
    // no card).
    Q_PROPERTY(int serviceCount READ serviceCount NOTIFY setupChanged FINAL)
    Q_PROPERTY(QVariantList serviceCards READ serviceCardList NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList parameters READ parameterList NOTIFY changed FINAL)
    Q_PROPERTY(QStringList instructions READ instructions NOTIFY changed FINAL)
    Q_PROPERTY(QString reportingTime READ reportingTime WRITE setReportingTime NOTIFY changed FINAL)
    Q_PROPERTY(QString reportingTimeError READ reportingTimeError NOTIFY changed FINAL)
    Q_PROPERTY(QString labTestName READ labTestName WRITE setLabTestName NOTIFY changed FINAL)
    Q_PROPERTY(QString newParameterName READ newParameterName WRITE setNewParameterName NOTIFY changed FINAL)
    Q_PROPERTY(QString newInstruction READ newInstruction WRITE setNewInstruction NOTIFY changed FINAL)
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY changed FINAL)
    Q_PROPERTY(QString activeText READ activeText NOTIFY changed FINAL)
    // The fixed green of the "Available" badge and of an effective price under an offer.
    Q_PROPERTY(QColor green READ green CONSTANT FINAL)
    Q_PROPERTY(QColor orange READ orange CONSTANT FINAL)

public:
    using Json = nlohmann::ordered_json;
    enum Field { Base, Offer, Priority };

    explicit LabTestFormState(QObject *parent = nullptr);

    PresentationRequest *request() const { return m_request; }
    void setRequest(PresentationRequest *request);
    // 800 above 600 wide; the media's width less the margins otherwise.
    double dialogWidth() const;
    // Below 400 wide.
    bool compact() const { return formWidth() < 400; }

    // Fills the form once; later setups are ignored.
    void setup(LabTestFormSetup setup);
    bool initialized() const { return m_initialized; }
    bool noServiceTypes() const { return m_initialized && m_allowed.empty(); }
    QString title() const;
    AppIconData headerIcon() const;
    QString testName() const;

    int serviceCount() const { return int(m_allowed.size()); }
    QList<LabTestServiceCard> serviceCards() const;
    QVariantList serviceCardList() const;
    QList<LabTestParameterRow> parameterRows() const;
    QVariantList parameterList() const;
    const std::vector<LabTestParameter> &parameters() const { return m_parameters; }
    QStringList instructions() const { return m_instructions; }
    // The pricing in its order: types on at opening first, then as turned on.
    const std::vector<std::pair<ELabServiceType, ServicePricing>> &pricing() const { return m_pricing; }

    QString reportingTime() const { return m_reportingTime; }
    void setReportingTime(const QString &text);
    QString reportingTimeError() const { return m_reportingTimeError; }
    QString labTestName() const { return m_labTestName; }
    void setLabTestName(const QString &text);
    QString newParameterName() const { return m_newParameterName; }
    void setNewParameterName(const QString &text);
    QString newInstruction() const { return m_newInstruction; }
    void setNewInstruction(const QString &text);
    bool isActive() const { return m_isActive; }
    void setActive(bool active);
    QString activeText() const;
    static QColor green();
    static QColor orange();

    Q_INVOKABLE void toggleServiceType(const QString &wire);
    // A price or priority field changed: field is "basePrice", "offerPrice" or "priority".
    Q_INVOKABLE void updatePricing(const QString &wire, const QString &field, const QString &text);
    Q_INVOKABLE void addParameter();
    Q_INVOKABLE void removeParameter(int index);
    Q_INVOKABLE void toggleParameterCalculated(int index);
    Q_INVOKABLE void addInstruction();
    Q_INVOKABLE void removeInstruction(int index);
    // Save: the field rules, then the form's checks, then the body to the submit action.
    Q_INVOKABLE void submitForm();

    // The field rules of a price or priority field and of the reporting time; empty when good.
    static QString numberRule(const QString &text);
    static QString reportingTimeRule(const QString &text);
    // The checks after the field rules: the first failure's message and colour, or none.
    std::optional<std::pair<QString, QColor>> validateForm() const;
    Json body() const;

signals:
    void setupChanged();
    void layoutChanged();
    void changed();

private:
    double formWidth() const;
    static QCoro::Task<> submit(QPointer<LabTestFormState> self, Json body);
    static QString shortestOrZero(const std::optional<double> &value);
    ServicePricing *pricingOf(ELabServiceType type);
    const ServicePricing *pricingOf(ELabServiceType type) const;
    bool runFieldRules();
    void showMessage(const QString &text, const QColor &color);

    QPointer<PresentationRequest> m_request;
    bool m_initialized = false;
    std::optional<LabTestList> m_test;
    QString m_labId;
    std::optional<LabTestMap> m_mapping;
    std::function<QCoro::Task<>(Json)> m_submit;
    std::vector<ELabServiceType> m_allowed;
    std::vector<std::pair<ELabServiceType, ServicePricing>> m_pricing;
    // The texts of the price and priority fields as typed, and their rule messages after Save.
    std::map<ELabServiceType, std::array<QString, 3>> m_texts;
    std::map<ELabServiceType, std::array<QString, 3>> m_errors;
    QString m_reportingTime;
    QString m_reportingTimeError;
    QString m_labTestName;
    QString m_newParameterName;
    QString m_newInstruction;
    QStringList m_instructions;
    std::vector<LabTestParameter> m_parameters;
    bool m_isActive = true;
};

} // namespace halvo

Q_DECLARE_METATYPE(halvo::LabTestFormSetup)
