#include "app/widgets/chartview.h"

#include "charts/fig_fs.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QWheelEvent>
#ifdef TERVALO_HAVE_SVG
#include <QSvgGenerator>
#endif

namespace app {

ChartView::ChartView(QWidget* parent) : QCustomPlot(parent)
{
    // A width of its own, below what the figure's panels ask for: in a
    // narrow window the panels shrink rather than the whole results page
    // growing wider than the window.
    setMinimumSize(480, 420);
    setLayoutDirection(Qt::LeftToRight); // the figure's axes read left to right
}

void ChartView::show_result(const engine::AnalysisResult& result)
{
    charts::build_fs(*this, result);
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    home_.clear();
    // The panels share one depth axis (the one with tick labels; the others
    // follow it): a zoom or drag in any panel moves that one, so the depths
    // stay together.
    QCPAxis* depth = nullptr;
    for (QCPAxisRect* rect : axisRects())
        if (QCPAxis* left = rect->axis(QCPAxis::atLeft); left && left->tickLabels() && !depth)
            depth = left;
    for (QCPAxisRect* rect : axisRects()) {
        rect->setRangeDrag(Qt::Horizontal | Qt::Vertical);
        rect->setRangeZoom(Qt::Horizontal | Qt::Vertical);
        QCPAxis* vertical = depth ? depth : rect->axis(QCPAxis::atLeft);
        rect->setRangeDragAxes(rect->axis(QCPAxis::atBottom), vertical);
        rect->setRangeZoomAxes(rect->axis(QCPAxis::atBottom), vertical);
        for (QCPAxis* axis : rect->axes())
            home_.emplace_back(axis, axis->range());
    }
    replot();
}

void ChartView::reset_view()
{
    for (const auto& [axis, range] : home_)
        axis->setRange(range);
    replot();
}

void ChartView::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the page the chart stands on; Ctrl and the wheel zoom.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QCustomPlot::wheelEvent(event);
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    reset_view();
    QCustomPlot::mouseDoubleClickEvent(event);
}

bool ChartView::save_png_file(const QString& path)
{
    return savePng(path, width(), height(), 2.0);
}

bool ChartView::can_save_svg()
{
#ifdef TERVALO_HAVE_SVG
    return true;
#else
    return false;
#endif
}

bool ChartView::save_svg_file(const QString& path)
{
#ifndef TERVALO_HAVE_SVG
    (void)path;
    return false;
#else
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size());
    svg.setViewBox(QRect(QPoint(0, 0), size()));
    svg.setTitle(QStringLiteral("Tervalo"));
    QCPPainter painter;
    if (!painter.begin(&svg))
        return false;
    toPainter(&painter, width(), height());
    return painter.end();
#endif
}

void ChartView::copy_image()
{
    QApplication::clipboard()->setImage(toPixmap(width(), height(), 2.0).toImage());
}

} // namespace app
