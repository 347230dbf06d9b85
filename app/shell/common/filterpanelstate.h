#pragma once

// The state of a filter and sort panel over the sections it declares: the values it opened with,
// the working copy that taps edit, whether anything changed, the chips of what changed, "Reset
// All" and the value "Apply" hands back. Nothing leaves the panel but through "Apply".
//
//   class FooFilterState : public FilterPanelState {
//       QList<Section> sections() const override {
//           return {single("active", {{"All", "all"}, {"Active", "true"}}, {.none = "all"}),
//               sortField("sortField", {{"Name", "name"}, {"Email", "email"}}),
//               sortOrder("sortOrder")};
//       }
//       QVariant appliedValue() const override { return QVariant::fromValue(values()); }
//   };
//
// A panel keeps its own values type: setting its initial values calls start(selectionOf(v)),
// values() builds them from the working picks. In QML the panel's tabs bind
// `filter.choices[section]` and tap `filter.choose(section, value)` (FilterPanel.qml and its
// section views).

#include "shell/common/filterchoice.h"
#include "shell/common/viewstate.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace halvo {

class FilterPanelState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of a filter panel's state")
    // The choices of every section by its key, the working ones selected.
    Q_PROPERTY(QVariantMap choices READ choiceLists NOTIFY changed FINAL)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed FINAL)
    // The chips of the working choices, only while something changed.
    Q_PROPERTY(QVariantList chips READ chipList NOTIFY changed FINAL)
    // "Sorting by Name (ASC)".
    Q_PROPERTY(QString sortSummary READ sortSummary NOTIFY changed FINAL)
    Q_PROPERTY(halvo::AppIconData sortSummaryIcon READ sortSummaryIcon NOTIFY changed FINAL)

public:
    enum class Kind {
        Single, // one value or none
        Multiple, // values in the order chosen
        SortField, // one value; a tap always selects
        SortOrder, // "asc" or "desc"; a tap always selects
    };

    // The working picks of each section by its key; an empty list is no choice.
    using Selection = QHash<QString, QStringList>;
    // The chip of a chosen value (its label, colour); the kit sets its key and close mark.
    using ChipOf = std::function<FilterChoice(const QString &value)>;

    struct Rules {
        // The option that stands for no choice ("all"): chosen while nothing is.
        QString none = {};
        // A tap on the chosen option keeps it (else it clears the section).
        bool sticky = false;
        // What "Reset All" leaves; keepOnReset leaves the working pick as it is.
        QStringList reset = {};
        bool keepOnReset = false;
        // The chip of a chosen value; none for a section without chips.
        ChipOf chip = {};
    };

    struct Section {
        QString key;
        Kind kind = Kind::Single;
        // Label, value, colour and icon; the kit sets selected and section.
        QList<FilterChoice> options;
        Rules rules;
    };

    QList<FilterChoice> choices(const QString &section) const;
    QList<FilterChoice> chips() const;
    QVariantMap choiceLists() const;
    QVariantList chipList() const;

    bool hasChanges() const { return !sameAsInitial(); }
    QString sortSummary() const;
    AppIconData sortSummaryIcon() const;
    // The label of the working sort field; the first sort option's when none has it.
    QString sortFieldLabel() const;

    // The working picks of a section; its one pick (empty for none).
    QStringList picked(const QString &section) const { return m_working.value(section); }
    QString pick(const QString &section) const;

    // A tap on an option of a section, by the section's kind and rules.
    Q_INVOKABLE void choose(const QString &section, const QString &value);
    // The close mark of a chip: "key" clears the section, "key:value" removes the value.
    Q_INVOKABLE void removeChip(const QString &key);
    // "Reset All": every section to its reset picks; applies nothing.
    Q_INVOKABLE void resetFilters();
    // What "Apply" hands back: the panel's values.
    Q_INVOKABLE QVariant applyValue() const { return appliedValue(); }

    // Same length, and every working value among the initial ones.
    static bool sameSet(const QStringList &working, const QStringList &initial);
    // Picks of an optional flag ("true", "false") and of an optional text, and back.
    static QStringList picksOf(const std::optional<bool> &flag);
    static QStringList picksOf(const std::optional<QString> &text);
    static std::optional<bool> flagOf(const QString &pick);
    static std::optional<QString> textOf(const QString &pick);
    // The label of the option with the value; the fallback when none has it.
    static QString labelIn(const QList<FilterChoice> &options, const QString &value, const QString &fallback);

signals:
    void changed();

protected:
    explicit FilterPanelState(QObject *parent = nullptr);

    // The panel's sections in the order it shows them.
    virtual QList<Section> sections() const = 0;
    virtual QVariant appliedValue() const = 0;
    // Whether the working picks are those the panel opened with: multiple picks as sets.
    virtual bool sameAsInitial() const;

    // Starts the panel: the initial picks and the working copy.
    void start(const Selection &initial);
    const Selection &initialPicks() const { return m_initial; }
    const Selection &workingPicks() const { return m_working; }
    // A chip maker: "<prefix><label of the value>" in one colour.
    static ChipOf labelled(QString prefix, QColor color, std::function<QString(const QString &)> label);

private:
    std::optional<Section> section(const QString &key) const;
    QList<FilterChoice> choicesOf(const Section &section) const;

    Selection m_initial;
    Selection m_working;
};

} // namespace halvo
