#include "charts/style.h"

#include "numtext/format.h"

#include <qcustomplot.h>

#include <cmath>

namespace charts {

namespace {

constexpr double TICK_LABEL_PT = 9.0;
constexpr double AXIS_LABEL_PT = 10.0;
constexpr double FRAME_PT = 0.8;
constexpr double GRID_PT = 0.8;
constexpr double GRID_ALPHA = 0.25;
constexpr double FRAME_ALPHA = 0.4;

void style_axis(QCPAxis* axis, bool frame_only, double frame_alpha)
{
    const QPen frame(_color("#000000", frame_alpha), _pt(FRAME_PT));
    axis->setBasePen(frame);
    axis->setTickPen(frame);
    axis->setSubTickPen(frame);
    axis->setTickLabelFont(_font(TICK_LABEL_PT));
    axis->setLabelFont(_font(AXIS_LABEL_PT));
    axis->setTickLabelPadding(qRound(_pt(3.5)));
    axis->setLabelPadding(qRound(_pt(3.5)));
    // Ticks point outwards, minor ones shorter.
    axis->setTickLength(0, qRound(_pt(3.5)));
    axis->setSubTickLength(0, qRound(_pt(2.0)));
    axis->setSubTicks(axis->scaleType() == QCPAxis::stLogarithmic);
    if (frame_only) {
        axis->setTicks(false);
        axis->setTickLabels(false);
        axis->setLabel(QString());
    }
    QCPGrid* grid = axis->grid();
    grid->setVisible(!frame_only);
    grid->setSubGridVisible(!frame_only);
    const QPen line(_color("#000000", GRID_ALPHA), _pt(GRID_PT));
    grid->setPen(line);
    grid->setSubGridPen(line);
    grid->setZeroLinePen(Qt::NoPen);
}

} // namespace

QFont _font(double points, bool bold)
{
    QFont font;
    // Named families: the generic default would follow the system's
    // language (a Persian locale makes fontconfig pick another sans font),
    // and the figures must not change with the locale.
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(std::max(1, qRound(_pt(points))));
    font.setBold(bold);
    return font;
}

QColor _color(const char* hex, double alpha)
{
    QColor c(QString::fromLatin1(hex));
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

QString _gfmt(double value)
{
    return QString::fromStdString(numtext::general(value, 6));
}

void _style(QCPAxisRect* panel)
{
    style_axis(panel->axis(QCPAxis::atBottom), false, 1.0);
    style_axis(panel->axis(QCPAxis::atLeft), false, 1.0);
    for (auto type : {QCPAxis::atTop, QCPAxis::atRight}) {
        QCPAxis* axis = panel->axis(type);
        if (!axis)
            axis = panel->addAxis(type);
        axis->setVisible(true);
        style_axis(axis, true, FRAME_ALPHA);
    }
}

} // namespace charts
