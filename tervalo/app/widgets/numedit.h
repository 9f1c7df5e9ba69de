/**
 * \file numedit.h
 * \brief NumEdit: a validated number field with an optional unit label.
 */
#pragma once

#include "app/qnumbers.h" // fixed_text

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace app {

/**
 * A number field: a left-to-right line edit accepting values in lo…hi with
 * dec decimals, and a unit label when a unit is given.
 *
 * Typed text is read with engine::num, so Persian and Arabic-Indic digits,
 * "٫" and "," all work whatever the locale. When editing finishes the field
 * shows its own clamped reading again.
 */
class NumEdit : public QWidget {
    Q_OBJECT
public:
    NumEdit(double lo, double hi, int dec, const QString& unit = {}, QWidget* parent = nullptr);

    /// The field's number, clamped to lo…hi; text that is empty or not a
    /// number reads as lo.
    double value() const;
    /// Shows \p v with dec decimals; does not clamp.
    void setValue(double v);

    double lo() const { return lo_; }
    double hi() const { return hi_; }
    int decimals() const { return dec_; }
    QLineEdit* line_edit() const { return edit_; }
    /// The unit label, or null when the field has no unit.
    QLabel* unit_label() const { return unit_; }

signals:
    /// The shown text changed (typed or set).
    void edited();

private:
    double lo_;
    double hi_;
    int dec_;
    QLineEdit* edit_;
    QLabel* unit_ = nullptr;
};

} // namespace app
