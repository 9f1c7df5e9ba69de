/*
 * A number field whose text is the only store of its value: value() parses and clamps that text on
 * each call, and setValue() formats a number back into it. Typing also keeps the raw text in
 * typed_, which survives the validator's fixup, so finish() can still tell what the user entered
 * from what the field now shows. setValue() and finish() both empty typed_, which ends the edit.
 */
#include "app/widgets/numedit.h"

#include "app/style.h"
#include "app/ui_texts.h"
#include "engine/input.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace app {

namespace {

double clamp_read(const QString& text, double lo, double hi)
{
    const double v = *engine::num(text.toStdString(), lo);
    // With bounds 0 and 10, "12" gives 10 and "-3" gives 0. The order of the arguments matters for
    // NaN: max(lo, NaN) returns lo.
    return std::min(hi, std::max(lo, v));
}

/// The toolkit's double validator, widened to everything engine::num reads
/// (Latin digits in a Persian locale, Persian digits in any locale, a comma
/// as decimal point), and fixing unacceptable text up to the clamped value
/// so that leaving the field always ends the edit.
class NumValidator : public QDoubleValidator {
public:
    NumValidator(double lo, double hi, int dec, QObject* parent)
        : QDoubleValidator(lo, hi, dec, parent)
    {
        setNotation(QDoubleValidator::StandardNotation);
    }

    State validate(QString& input, int& pos) const override
    {
        const State own = QDoubleValidator::validate(input, pos);
        if (own == Acceptable)
            return own;
        const auto v = engine::num(input.toStdString());
        if (v && *v >= bottom() && *v <= top() && fits_decimals(input))
            return Acceptable;
        // A readable number the toolkit rejects stays Intermediate, because Invalid would make the
        // line edit refuse the keystroke.
        if (own == Invalid && v)
            return Intermediate;
        return own;
    }

    void fixup(QString& input) const override
    {
        input = fixed_text(clamp_read(input, bottom(), top()), decimals());
    }

private:
    bool fits_decimals(const QString& input) const
    {
        const QString t = input.trimmed();
        qsizetype point = -1;
        for (qsizetype i = 0; i < t.size(); ++i)
            if (t[i] == u'.' || t[i] == u',' || t[i] == u'\u066B')
                point = i;
        // Without a separator there are no decimals to count; a separator together with an
        // exponent is turned down. With two decimals allowed, "1,25" has 4 - 1 - 1 = 2 and fits,
        // "1.234" has 3 and does not.
        if (point < 0 || t.contains(u'e', Qt::CaseInsensitive))
            return point < 0;
        return t.size() - point - 1 <= decimals();
    }
};

} // namespace

NumEdit::NumEdit(double lo, double hi, int dec, const QString& unit, QWidget* parent)
    : QWidget(parent), lo_(lo), hi_(hi), dec_(dec), edit_(new QLineEdit(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    edit_->setLayoutDirection(Qt::LeftToRight); // digits read left to right
    edit_->setAlignment(Qt::AlignCenter);
    edit_->setValidator(new NumValidator(lo, hi, dec, edit_));
    edit_->setMinimumWidth(110);
    row->addWidget(edit_, 1);

    if (!unit.isEmpty()) {
        unit_ = new QLabel(unit, this);
        unit_->setStyleSheet(UNIT_LABEL_QSS.toString());
        row->addWidget(unit_);
    }

    connect(edit_, &QLineEdit::textChanged, this, &NumEdit::edited);
    // Typed text only: fixup and setText do not emit textEdited.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        typed_ = text;
        clear_mark();
        set_from_default(false);
    });
    connect(edit_, &QLineEdit::editingFinished, this, &NumEdit::finish);
}

void NumEdit::finish()
{
    const double kept = value();
    // Taken before setValue(), which clears typed_. A second finish() without new typing finds
    // nothing here and does not emit adjusted again.
    const std::optional<QString> typed = std::exchange(typed_, std::nullopt);
    setValue(kept);
    if (!typed)
        return;
    // Judged on the raw text, since the field already holds the clamped number: for 0 to 10, "12"
    // is shown as 10 with clamped true, empty text as 0 with clamped false.
    const std::optional<double> read = engine::num(typed->toStdString());
    if (read && *read >= lo_ && *read <= hi_)
        return;
    const QString shown = edit_->text();
    marked_ = true;
    edit_->setStyleSheet(MARKED_FIELD_QSS.toString());
    edit_->setToolTip(ui::field_tip(*typed, shown, read.has_value()));
    emit adjusted(*typed, shown, read.has_value());
}

void NumEdit::clear_mark()
{
    if (!marked_)
        return;
    marked_ = false;
    edit_->setStyleSheet(QString());
    edit_->setToolTip(from_default_ ? ui::default_field_tip(toolTip()) : toolTip());
}

void NumEdit::set_from_default(bool on)
{
    if (from_default_ == on)
        return;
    from_default_ = on;
    edit_->setProperty("fromDefault", on);
    // A style sheet rule that depends on a dynamic property is not re-evaluated by setProperty
    // alone.
    edit_->style()->unpolish(edit_);
    edit_->style()->polish(edit_);
    // A mark's tooltip takes precedence; clear_mark() later picks the right one from
    // from_default_.
    if (!marked_)
        edit_->setToolTip(on ? ui::default_field_tip(toolTip()) : toolTip());
    if (!on)
        emit default_confirmed();
}

double NumEdit::value() const
{
    return clamp_read(edit_->text(), lo_, hi_);
}

void NumEdit::setValue(double v)
{
    // Cleared before setText(), whose textChanged emits edited, so listeners already see pending()
    // as false.
    typed_.reset();
    edit_->setText(fixed_text(v, dec_));
}

} // namespace app
