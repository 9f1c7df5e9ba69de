/**
 * \file consequencestable.h
 * \brief ConsequencesTable: what liquefaction amounts to, one row per
 *   magnitude and method — the liquefaction potential index with its class
 *   and colour, the settlement in cm, the liquefiable zones as intervals,
 *   their thickness and the crust above them — with the reason when the
 *   profile has nothing to sum.
 */
#pragma once

#include "engine/analysis.h"

#include <QString>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace app {

class ConsequencesTable : public QWidget {
    Q_OBJECT
public:
    /// Columns of the table, right to left.
    enum Column { Magnitude, Method, Lpi, Settlement, Zones, Thickness, Crust, ColumnCount };

    explicit ConsequencesTable(QWidget* parent = nullptr);

    /// Fills the table from \p result: for each magnitude of the site, in
    /// its order, a row for NCEER and one for Idriss & Boulanger. A magnitude
    /// without consequences shows zeros. The note under the table gives the
    /// reason when the profile is empty (engine::empty_profile) and is
    /// hidden otherwise.
    void show_result(const engine::AnalysisResult& result);

    QTableWidget* table() const { return table_; }
    QLabel* note() const { return note_; }

    /// The label of an LPI class: "خیلی کم" … "خیلی زیاد".
    static QString class_label(engine::LpiClass c);
    /// An LPI as shown, two decimals with its class: "12.34 (زیاد)".
    static QString lpi_text(const engine::ProfileConsequences& c);
    /// A settlement (m) as shown, in cm with one decimal: 0.0523 → "5.2".
    static QString settlement_text(double settle_m);
    /// A depth or thickness (m) as shown, two decimals.
    static QString depth_text(double z);
    /// The zones as intervals "top–bottom" joined by "، ", each isolated
    /// left to right; "—" without any.
    static QString zones_text(const std::vector<engine::Interval>& zones);

private:
    QTableWidget* table_ = nullptr;
    QLabel* note_ = nullptr;
};

} // namespace app
