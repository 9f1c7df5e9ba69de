/**
 * \file numedit.h
 * \brief NumEdit: a validated number field with an optional unit label.
 */
#pragma once

#include "app/qnumbers.h" // fixed_text

#include <QString>
#include <QWidget>

#include <optional>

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

    /**
     * Ends an edit: shows the field's clamped reading again. When the text
     * typed since the field was last set did not read as a number in
     * lo…hi, emits adjusted and marks the field (outline and tooltip) until
     * it is typed in again. Run on Return, on leaving the field, and by the
     * window before it reads the project.
     */
    void finish();
    /// Text has been typed since the field was last set or finished.
    bool pending() const { return typed_.has_value(); }
    /// The field shows a value other than the one typed (see finish).
    bool marked() const { return marked_; }
    /// Removes the mark (a newly loaded project).
    void clear_mark();
    /// Shows the field as holding the program's default rather than a
    /// value the user gave (look and tooltip: the style sheet's
    /// fromDefault rule), until text is typed into it or this is undone.
    void set_from_default(bool on);
    bool from_default() const { return from_default_; }

signals:
    /// The shown text changed (typed or set).
    void edited();
    /// The field stopped holding a default (typed in or confirmed).
    void default_confirmed();
    /// The text \p typed was not kept: the field shows \p kept instead,
    /// either the nearer bound (\p clamped) or lo for text that is empty or
    /// not a number.
    void adjusted(const QString& typed, const QString& kept, bool clamped);

private:
    double lo_;
    double hi_;
    int dec_;
    QLineEdit* edit_;
    QLabel* unit_ = nullptr;
    std::optional<QString> typed_; ///< typed since last set or finished
    bool marked_ = false;
    bool from_default_ = false;
};

} // namespace app
