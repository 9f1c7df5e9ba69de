#include "app/pages/sitepage.h"

#include "app/pages/pagekit.h"
#include "app/ui_texts.h"
#include "app/widgets/numedit.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace app {

SitePage::SitePage(QWidget* parent) : QWidget(parent)
{
    auto* layout = page_layout(this);
    _title(layout, ui::s(ui::SITE_TITLE), ui::s(ui::SITE_HINT));

    s_gwt = _spin(0, 50, 2, QStringLiteral("m"));
    s_df = _spin(0, 30, 2, QStringLiteral("m"));
    s_amax = _spin(0.01, 1.5, 3, QStringLiteral("g"));
    for (auto& m : s_mags)
        m = _spin(4.5, 9.0, 2);
    s_er = _spin(30, 100, 1, QStringLiteral("%"));
    s_cb = _spin(0.9, 1.2, 2);
    s_cs = _spin(0.9, 1.3, 2);
    s_stick = _spin(0, 5, 2, QStringLiteral("m"));
    s_f = _spin(0.5, 0.9, 2);
    s_pa = _spin(90, 110, 1, QStringLiteral("kPa"));

    auto* row = new QHBoxLayout;
    auto* site = new QGroupBox(ui::s(ui::SITE_GROUP));
    auto* site_form = new QFormLayout(site);
    site_form->addRow(ui::s(ui::LABEL_GWT), s_gwt);
    site_form->addRow(ui::s(ui::LABEL_DF), s_df);
    site_form->addRow(ui::s(ui::LABEL_AMAX), s_amax);
    auto* mags = new QGroupBox(ui::s(ui::MAGS_GROUP));
    auto* mag_form = new QFormLayout(mags);
    for (int n = 0; n < 3; ++n)
        mag_form->addRow(ui::mag_label(n + 1), s_mags[n]);
    row->addWidget(site);
    row->addWidget(mags);
    layout->addLayout(row);

    auto* factors = new QGroupBox(ui::s(ui::SPT_FACTORS_GROUP));
    auto* grid = new QGridLayout(factors);
    const std::array<std::pair<QStringView, NumEdit*>, 6> items{{
        {ui::LABEL_ER, s_er}, {ui::LABEL_CB, s_cb}, {ui::LABEL_CS, s_cs},
        {ui::LABEL_STICKUP, s_stick}, {ui::LABEL_F, s_f}, {ui::LABEL_PA, s_pa}}};
    for (int k = 0; k < int(items.size()); ++k) {
        grid->addWidget(new QLabel(ui::s(items[k].first)), k / 2, 2 * (k % 2));
        grid->addWidget(items[k].second, k / 2, 2 * (k % 2) + 1);
    }
    layout->addWidget(factors);

    auto* tip = new QLabel(ui::s(ui::SITE_TIP));
    tip->setObjectName(QStringLiteral("PageHint"));
    tip->setWordWrap(true);
    layout->addWidget(tip);
    layout->addStretch();
}

NumEdit* SitePage::_spin(double lo, double hi, int dec, const QString& unit)
{
    auto* field = new NumEdit(lo, hi, dec, unit);
    connect(field, &NumEdit::edited, this, &SitePage::edited);
    return field;
}

engine::ProjectDocument SitePage::values() const
{
    engine::ProjectDocument site = engine::ProjectDocument::object();
    site["gwt"] = s_gwt->value();
    site["df"] = s_df->value();
    site["amax"] = s_amax->value();
    site["mags"] = {s_mags[0]->value(), s_mags[1]->value(), s_mags[2]->value()};
    site["er"] = s_er->value();
    site["cb"] = s_cb->value();
    site["cs"] = s_cs->value();
    site["stickup"] = s_stick->value();
    site["f"] = s_f->value();
    site["pa"] = s_pa->value();
    return site;
}

void SitePage::set_values(const project::SiteValues& v)
{
    s_gwt->setValue(v.gwt);
    s_df->setValue(v.df);
    s_amax->setValue(v.amax);
    for (int n = 0; n < 3; ++n)
        s_mags[n]->setValue(v.mags[n]);
    s_er->setValue(v.er);
    s_cb->setValue(v.cb);
    s_cs->setValue(v.cs);
    s_stick->setValue(v.stickup);
    s_f->setValue(v.f);
    s_pa->setValue(v.pa);
}

} // namespace app
