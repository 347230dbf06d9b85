#pragma once

// The apply tab of the bulk discount page: the discount type, the three values with their rules,
// the scope filters from the catalogue's options (department, service types, test sub-types, hand-
// picked mappings, each kept in the order chosen), the run's body, the run with its messages, and
// the result of the last successful run.

#include "domain/bulkdiscount.h"
#include "domain/option.h"
#include "shell/common/filterchoice.h"
#include "shell/common/viewstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

#include <optional>

namespace halvo {

class ApplyDiscountTabState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(bool percentage READ percentage WRITE setPercentage NOTIFY typeChanged FINAL)
    Q_PROPERTY(QString suffix READ suffix NOTIFY typeChanged FINAL)
    Q_PROPERTY(QString homeCollection READ homeCollection WRITE setHomeCollection NOTIFY valuesChanged FINAL)
    Q_PROPERTY(QString labVisit READ labVisit WRITE setLabVisit NOTIFY valuesChanged FINAL)
    Q_PROPERTY(QString homeVisit READ homeVisit WRITE setHomeVisit NOTIFY valuesChanged FINAL)
    // The fields' messages of the last press of apply (empty: acceptable).
    Q_PROPERTY(QString homeCollectionError READ homeCollectionError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString labVisitError READ labVisitError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString homeVisitError READ homeVisitError NOTIFY errorsChanged FINAL)

    // "Any" first, then the departments' labels; the index of the chosen one.
    Q_PROPERTY(QStringList departmentLabels READ departmentLabels NOTIFY choicesChanged FINAL)
    Q_PROPERTY(int departmentIndex READ departmentIndex NOTIFY choicesChanged FINAL)
    Q_PROPERTY(QVariantList serviceTypeChips READ serviceTypeChips NOTIFY choicesChanged FINAL)
    Q_PROPERTY(QVariantList testSubTypeChips READ testSubTypeChips NOTIFY choicesChanged FINAL)
    // The chosen mappings in the order chosen, and each one's label.
    Q_PROPERTY(QStringList mappingIds READ mappingIds NOTIFY choicesChanged FINAL)
    Q_PROPERTY(QStringList mappingLabels READ mappingLabels NOTIFY choicesChanged FINAL)

    Q_PROPERTY(QString applyLabel READ applyLabel NOTIFY busyChanged FINAL)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged FINAL)
    Q_PROPERTY(QString resultTotal READ resultTotal NOTIFY resultChanged FINAL)
    Q_PROPERTY(QString resultUpdated READ resultUpdated NOTIFY resultChanged FINAL)
    Q_PROPERTY(QString resultSkipped READ resultSkipped NOTIFY resultChanged FINAL)
    Q_PROPERTY(QStringList resultErrors READ resultErrors NOTIFY resultChanged FINAL)

public:
    using Json = nlohmann::ordered_json;

    // Wider than this, the three value fields share one row.
    static constexpr double rowWidth = 560;

    explicit ApplyDiscountTabState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool percentage() const { return m_type == EDiscountType::PERCENTAGE; }
    void setPercentage(bool on);
    EDiscountType discountType() const { return m_type; }
    QString suffix() const { return percentage() ? QStringLiteral("%") : QString(); }
    QString homeCollection() const { return m_values[0]; }
    void setHomeCollection(const QString &text) { setValue(0, text); }
    QString labVisit() const { return m_values[1]; }
    void setLabVisit(const QString &text) { setValue(1, text); }
    QString homeVisit() const { return m_values[2]; }
    void setHomeVisit(const QString &text) { setValue(2, text); }
    QString homeCollectionError() const { return m_errors[0]; }
    QString labVisitError() const { return m_errors[1]; }
    QString homeVisitError() const { return m_errors[2]; }

    QStringList departmentLabels() const;
    int departmentIndex() const;
    QVariantList serviceTypeChips() const;
    QVariantList testSubTypeChips() const;
    QStringList mappingIds() const { return m_mappingIds; }
    QStringList mappingLabels() const;

    QString applyLabel() const
    {
        return busy() ? QStringLiteral("Applying...") : QStringLiteral("Apply Discount");
    }
    bool hasResult() const { return m_result.has_value(); }
    const std::optional<BulkDiscountResult> &result() const { return m_result; }
    QString resultTotal() const;
    QString resultUpdated() const;
    QString resultSkipped() const;
    QStringList resultErrors() const;
    const std::optional<QList<OptionCollection>> &options() const { return m_options; }

    // A field's message, none when the text is acceptable.
    std::optional<QString> validateDiscount(const QString &text) const;
    // The text as a decimal number (readDecimal): "1,000" and "abc" give none.
    static std::optional<double> parse(const QString &text);
    // The three fields side by side at this section width.
    Q_INVOKABLE static bool fieldsInRow(double width) { return width > rowWidth; }

    // The run's body from the current choices: every key, unset values null.
    BulkDiscountRequest request() const;
    Json runBody() const;

    // The tab is shown: the options load once.
    Q_INVOKABLE void start();
    // 0 is "Any", then the departments in the options' order.
    Q_INVOKABLE void chooseDepartment(int index);
    Q_INVOKABLE void toggleServiceType(const QString &value, bool selected);
    Q_INVOKABLE void toggleTestSubType(const QString &value, bool selected);
    Q_INVOKABLE void toggleMapping(const QString &mappingId, const QString &name, bool selected);
    Q_INVOKABLE void submit();

signals:
    void labIdChanged();
    void typeChanged();
    void valuesChanged();
    void errorsChanged();
    void choicesChanged();
    void resultChanged();
    // A run succeeded: the page moves to its logs.
    void applied();

private:
    static QCoro::Task<> fetchOptions(QPointer<ApplyDiscountTabState> self);
    static QCoro::Task<> send(QPointer<ApplyDiscountTabState> self, BulkDiscountRequest request);
    QList<Option> optionsNamed(const char *name) const;
    QString labelOf(const char *collection, const QString &value) const;
    QVariantList chipsOf(const char *collection, const QStringList &chosen) const;
    void setValue(int index, const QString &text);
    void showSnack(const QString &text, bool isError = false);

    QString m_labId;
    EDiscountType m_type = EDiscountType::PERCENTAGE;
    QString m_values[3];
    QString m_errors[3];
    std::optional<QString> m_department;
    QStringList m_serviceTypes;
    QStringList m_testSubTypes;
    QStringList m_mappingIds;
    QHash<QString, QString> m_mappingNames;
    std::optional<BulkDiscountResult> m_result;
    std::optional<QList<OptionCollection>> m_options;
    bool m_started = false;
};

} // namespace halvo
