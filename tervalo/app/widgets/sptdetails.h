/**
 * \file sptdetails.h
 * \brief SptDetails: why each SPT depth liquefies or not — per test the
 *   blow count N, and by both methods (NCEER and Idriss & Boulanger)
 *   (N1)60cs, CSR, CRR and the factor of safety, at the magnitude chosen
 *   above the table.
 */
#pragma once

#include "engine/analysis.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QTableWidget;

namespace app {

class SptDetails : public QWidget {
    Q_OBJECT
public:
    /// Columns, right to left: depth and N, then the four values of each method.
    enum Column { Depth, N, NcsNceer, CsrNceer, CrrNceer, FsNceer, NcsIb, CsrIb, CrrIb, FsIb, ColumnCount };

    explicit SptDetails(QWidget* parent = nullptr);

    /// Shows the tests of \p result at the magnitude chosen (the first of
    /// the site's when the magnitudes changed). A test above the water
    /// table or in a layer that is not evaluated says so across the method
    /// columns; a test with no CRR (non-liquefiable by the method) shows
    /// "NL" for CRR and FS.
    void show_result(const engine::AnalysisResult& result);

    QTableWidget* table() const { return table_; }
    QComboBox* magnitude() const { return mags_; }

private:
    void _fill();

    QComboBox* mags_ = nullptr;
    QTableWidget* table_ = nullptr;
    std::vector<engine::SptRecord> tests_;
    std::vector<double> site_mags_;
};

} // namespace app
