/*
 * Reads a built plot back from QCustomPlot's own objects, so that tests can compare its contents
 * without looking at pixels. The searches filter by qobject_cast, which passes over objects of
 * other kinds. Pointers returned still belong to the plot.
 */
#include "plotprobe.h"

namespace inspect {

QList<QCPCurve*> curves(QCPAxisRect* panel)
{
    QList<QCPCurve*> out;
    for (QCPAbstractPlottable* p : panel->plottables())
        if (auto* c = qobject_cast<QCPCurve*>(p))
            out << c;
    return out;
}

std::vector<std::pair<double, double>> points(const QCPCurve* curve)
{
    std::vector<std::pair<double, double>> out;
    // Curve data is sorted by its parameter t, not by x, so a curve that doubles back keeps its
    // order.
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
        out.emplace_back(it->key, it->value);
    return out;
}

QCPLegend* legend(QCPAxisRect* panel)
{
    QCPLayoutInset* inset = panel->insetLayout();
    for (int i = 0; i < inset->elementCount(); ++i)
        if (auto* l = qobject_cast<QCPLegend*>(inset->elementAt(i)))
            return l;
    // A legend outside the panel stands in the figure's row of legends, in
    // the column of its panel.
    auto* grid = qobject_cast<QCPLayoutGrid*>(panel->layout());
    QCPLayoutGrid* main = panel->parentPlot()->plotLayout();
    if (!grid)
        return nullptr;
    // The panel's column in its own grid also picks the legend's cell: a panel in column 1 reads
    // element (0, 1) of the row.
    for (int c = 0; c < grid->columnCount(); ++c)
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->element(r, c) == panel)
                for (int m = 0; m < main->rowCount(); ++m)
                    if (auto* row = qobject_cast<QCPLayoutGrid*>(main->element(m, 0));
                        row && row->objectName() == QLatin1String("legends") && c < row->columnCount())
                        if (auto* cell = qobject_cast<QCPLayoutGrid*>(row->element(0, c)))
                            return qobject_cast<QCPLegend*>(cell->element(0, 0));
    return nullptr;
}

// The legend must not be null, which legend() can return.
QStringList entries(QCPLegend* legend)
{
    QStringList out;
    for (int i = 0; i < legend->itemCount(); ++i)
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(i)))
            out << item->plottable()->name();
    return out;
}

QStringList layout_texts(QCustomPlot& plot)
{
    QStringList out;
    // Passing true descends into nested layouts; empty cells come as null and fail the cast.
    for (QCPLayoutElement* e : plot.plotLayout()->elements(true))
        if (auto* t = qobject_cast<QCPTextElement*>(e))
            out << t->text();
    return out;
}

int layer_index(QCustomPlot& plot, const QString& layer)
{
    QCPLayer* l = plot.layer(layer);
    // Real indices start at 0, so -1 marks an unknown name.
    return l ? l->index() : -1;
}

} // namespace inspect
