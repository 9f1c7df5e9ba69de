/**
 * \file sitepage.h
 * \brief The site page: groundwater, foundation, acceleration, the three
 *   magnitudes and the SPT correction factors (`site`).
 */
#pragma once

#include "engine/document.h"
#include "app/project/loadrules.h"

#include <QWidget>

#include <array>

namespace app {

class NumEdit;

class SitePage : public QWidget {
    Q_OBJECT
public:
    explicit SitePage(QWidget* parent = nullptr);

    /// The `site` record: every field's clamped reading, `mags` as a list of three.
    engine::ProjectDocument values() const;
    /// Shows \p v (not clamped; the next reading clamps).
    void set_values(const project::SiteValues& v);

    NumEdit* s_gwt;
    NumEdit* s_df;
    NumEdit* s_amax;
    std::array<NumEdit*, 3> s_mags;
    NumEdit* s_er;
    NumEdit* s_cb;
    NumEdit* s_cs;
    NumEdit* s_stick;
    NumEdit* s_f;
    NumEdit* s_pa;

signals:
    void edited();

private:
    NumEdit* _spin(double lo, double hi, int dec, const QString& unit = {});
};

} // namespace app
