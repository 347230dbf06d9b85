#pragma once

// The pipeline card of the report screens (the provider dashboard's order pipeline, the sales
// report's revenue pipeline), drawn by PipelineCard.qml: the bar's segments and the legend, two
// stages a row.
//
//   QList<LegendRow> rows = LegendRow::pairs(entries);      // entry i in row i / 2
//   PipelineCard { segments: state.segments; legendRows: state.legend; ... }   // QML

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// One segment of the bar: its share by weight and its colour.
struct PipelineSegmentRow {
    Q_GADGET
    QML_VALUE_TYPE(pipelineSegmentRow)
    Q_PROPERTY(double weight MEMBER weight FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)

public:
    double weight = 0;
    QColor color;
    bool operator==(const PipelineSegmentRow &) const = default;
};

// One stage of the legend: its colour, label and figure (a count or an amount); the detailed
// legend adds its share under the label and its whole share under the figure. A tap goes to its
// link when it has one.
struct LegendEntryRow {
    Q_GADGET
    QML_VALUE_TYPE(legendEntryRow)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString figure MEMBER figure FINAL)
    Q_PROPERTY(QString share MEMBER share FINAL)
    Q_PROPERTY(QString wholeShare MEMBER wholeShare FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QString link MEMBER link FINAL)

public:
    QString label;
    QString figure;
    QString share; // "35.2%", or empty
    QString wholeShare; // "35%", or empty
    QColor color;
    QString link;
    bool operator==(const LegendEntryRow &) const = default;
};

// A row of the legend: two entries, or one and an empty half.
struct LegendRow {
    Q_GADGET
    QML_VALUE_TYPE(legendRow)
    Q_PROPERTY(halvo::LegendEntryRow left MEMBER left FINAL)
    Q_PROPERTY(halvo::LegendEntryRow right MEMBER right FINAL)
    Q_PROPERTY(bool hasRight MEMBER hasRight FINAL)

public:
    LegendEntryRow left;
    LegendEntryRow right;
    bool hasRight = false;

    // Entries 2r and 2r+1 in row r: ceil(n/2) rows for n entries.
    static QList<LegendRow> pairs(const QList<LegendEntryRow> &entries);
    bool operator==(const LegendRow &) const = default;
};

} // namespace halvo
