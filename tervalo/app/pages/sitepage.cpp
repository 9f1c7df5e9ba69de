/*
 * Builds the form for a project's site values and tracks, for a borehole, which of them are its
 * own and which come from the shared record. The constructor creates the fields through _spin and
 * wraps each in a _cell with a badge and buttons. Loading runs set_values first and set_shared
 * second: the latter stores values() in shown_, and is_own, back_to_shared and
 * unchanged_since_shown find edits by comparing the current readings with that snapshot. An edit
 * signalled by a field runs _update_marks, which redraws the marks, while giving up or sharing an
 * own value is only requested by signal.
 */
#include "app/pages/sitepage.h"

#include "app/editstack.h"
#include "app/pages/pagekit.h"
#include "app/qnumbers.h"
#include "app/style.h"
#include "app/ui_texts.h"
#include "app/widgets/numedit.h"
#include "engine/site.h"
#include "engine/site_params.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

/// The form label of the site member \p key.
QString label_of(std::string_view key) { return utf8(engine::site_param(key).label) + QChar(u':'); }

} // namespace

SitePage::SitePage(QWidget* parent) : QWidget(parent)
{
    auto* layout = page_layout(this);
    _title(layout, ui::s(ui::SITE_TITLE), ui::s(ui::SITE_HINT));

    // The fields must exist before the layout code below, which looks them up through fields().
    // The order of these calls is also the order in which default_fields(), default_names() and
    // marked_fields() list them.
    s_gwt = _spin("gwt", {});
    s_df = _spin("df", {});
    s_amax = _spin("amax", {});
    for (int n = 0; n < 3; ++n) {
        QString level = ui::mag_label(n + 1);
        level.chop(1); // the closing colon
        // The three magnitudes share the key "mags", so each gets a name with its level to tell
        // them apart in messages and in the edit history.
        s_mags[n] = _spin("mags", utf8(engine::site_param("mags").label) + QStringLiteral(" – ") + level);
    }
    s_er = _spin("er", {});
    s_cb = _spin("cb", {});
    s_cs = _spin("cs", {});
    s_stick = _spin("stickup", {});
    s_f = _spin("f", {});
    s_pa = _spin("pa", {});

    // Said while fields hold the program's defaults instead of the user's values.
    defaults_note_ = new QFrame;
    defaults_note_->setObjectName(QStringLiteral("DefaultsNote"));
    auto* note_row = new QHBoxLayout(defaults_note_);
    note_row->setContentsMargins(0, 0, 0, 0);
    auto* note = new QLabel(ui::s(ui::DEFAULTS_NOTE));
    note->setWordWrap(true);
    note->setStyleSheet(STALE_BANNER_QSS.toString());
    auto* confirm = new QPushButton(ui::s(ui::BTN_CONFIRM_DEFAULTS));
    note_row->addWidget(note, 1);
    note_row->addWidget(confirm);
    defaults_note_->hide();
    layout->addWidget(defaults_note_);
    connect(confirm, &QPushButton::clicked, this, &SitePage::confirm_defaults);

    auto* row = new QHBoxLayout;
    auto* site = new QGroupBox(ui::s(ui::SITE_GROUP));
    auto* site_form = new QFormLayout(site);
    // Each label names its field (not the cell around it).
    const auto form_row = [this](QFormLayout* form, const QString& text, NumEdit* field, std::string_view key) {
        auto* label = new QLabel(text);
        label->setBuddy(field);
        form->addRow(label, _cell(field, key, utf8(engine::site_param(key).label)));
    };
    for (const char* key : {"gwt", "df", "amax"})
        form_row(site_form, label_of(key), fields(key).front(), key);
    auto* mags = new QGroupBox(ui::s(ui::MAGS_GROUP));
    auto* mag_form = new QFormLayout(mags);
    for (int n = 0; n < 3; ++n)
        form_row(mag_form, ui::mag_label(n + 1), s_mags[n], "mags");
    row->addWidget(site);
    row->addWidget(mags);
    layout->addLayout(row);

    auto* factors = new QGroupBox(ui::s(ui::SPT_FACTORS_GROUP));
    auto* grid = new QGridLayout(factors);
    grid->setHorizontalSpacing(18); // a field's mark apart from the next label
    // Two label and field pairs fill each grid row: k = 3 ("stickup") gives row 1, label column 2
    // and field column 3. With six items the fines row below becomes 6 / 2 = 3, the first free
    // one; an odd count would need rounding up there.
    const std::array<std::string_view, 6> items = {"er", "cb", "cs", "stickup", "f", "pa"};
    for (int k = 0; k < int(items.size()); ++k) {
        NumEdit* field = fields(items[k]).front();
        auto* label = new QLabel(label_of(items[k]));
        label->setBuddy(field);
        grid->addWidget(label, k / 2, 2 * (k % 2));
        grid->addWidget(_cell(field, items[k], utf8(engine::site_param(items[k]).label)), k / 2, 2 * (k % 2) + 1);
    }
    s_fc_missing = new QComboBox;
    // The positions matter: values(), set_values() and _update_marks() take index 0 as Nearest and
    // index 1 as Clean.
    s_fc_missing->addItem(ui::s(ui::FC_MISSING_NEAREST));
    s_fc_missing->addItem(ui::s(ui::FC_MISSING_CLEAN));
    s_fc_missing->setToolTip(ui::s(ui::FC_MISSING_TIP));
    // Connected after the entries are added, because the first addItem on an empty combo box moves
    // the current index from -1 to 0 and would emit edited during construction.
    connect(s_fc_missing, &QComboBox::currentIndexChanged, this, &SitePage::edited);
    auto* fc_label = new QLabel(ui::s(ui::FC_MISSING_LABEL));
    fc_label->setBuddy(s_fc_missing);
    const int fc_row = int(items.size()) / 2;
    grid->addWidget(fc_label, fc_row, 0);
    // The combo must already be in s_fc_missing here, since _cell connects through that member and
    // not through its argument. The label's last character is cut off so that the name reads well
    // in tooltips and history.
    grid->addWidget(_cell(s_fc_missing, "fc_missing", fc_label->text().chopped(1)), fc_row, 1, 1, 3);
    layout->addWidget(factors);

    own_note_ = new QLabel(ui::s(ui::SITE_OWN_NOTE));
    own_note_->setObjectName(QStringLiteral("PageHint"));
    own_note_->setWordWrap(true);
    own_note_->hide();
    layout->addWidget(own_note_);

    auto* tip = new QLabel(ui::s(ui::SITE_TIP));
    tip->setObjectName(QStringLiteral("PageHint"));
    tip->setWordWrap(true);
    layout->addWidget(tip);
    layout->addStretch();
}

// Creates a field from the engine's description of the member and appends it to fields_ and names_
// together, so that one index serves both. An empty name falls back to the member's label. The
// field has no place on the page until the constructor puts its cell into a layout.
NumEdit* SitePage::_spin(std::string_view key, const QString& name)
{
    const engine::SiteParam& p = engine::site_param(key);
    auto* field = new NumEdit(p.lo, p.hi, p.decimals, utf8(p.unit));
    field->setToolTip(ui::param_tooltip(utf8(p.label), utf8(p.description), utf8(p.unit),
                                        fa(fixed_text(p.lo, p.decimals)), fa(fixed_text(p.hi, p.decimals))));
    field->line_edit()->setToolTip(field->toolTip());
    connect(field, &NumEdit::edited, this, &SitePage::edited);
    // The note stays up until the last default is confirmed: with two fields still at defaults,
    // confirming one leaves default_fields() non-empty.
    connect(field, &NumEdit::default_confirmed, this,
            [this] { defaults_note_->setVisible(!default_fields().empty()); });
    const QString shown_name = name.isEmpty() ? utf8(p.label) : name;
    connect(field, &NumEdit::adjusted, this,
            [this, shown_name](const QString& typed, const QString& kept, bool clamped) {
                emit adjusted(ui::field_adjusted(shown_name, ui::field_tip(typed, kept, clamped)));
            });
    fields_.emplace_back(p.key, field);
    names_.push_back(shown_name);
    return field;
}

// Goes through fields_ in creation order, so "mags" yields the magnitudes first to third, the
// order in which values() writes them. An unknown key gives an empty list, on which front() must
// not be called.
std::vector<NumEdit*> SitePage::fields(std::string_view key) const
{
    std::vector<NumEdit*> out;
    for (const auto& [k, field] : fields_)
        if (k == key)
            out.push_back(field);
    return out;
}

engine::ProjectDocument SitePage::values() const
{
    engine::ProjectDocument site = engine::ProjectDocument::object();
    // Every entry of SITE_PARAMS needs a field made by _spin, or shown is empty and front() is
    // undefined. A member added there also has to be added to set_values, _equals_shared and
    // _update_marks, which list the members by hand.
    for (const engine::SiteParam& p : engine::SITE_PARAMS) {
        engine::ProjectDocument& member = site[std::string(p.key)];
        const std::vector<NumEdit*> shown = fields(p.key);
        if (p.fields == 1) {
            member = shown.front()->value();
        } else {
            member = engine::ProjectDocument::array();
            for (const NumEdit* field : shown)
                member.push_back(field->value());
        }
    }
    const auto rule = s_fc_missing->currentIndex() == 1 ? engine::FcMissing::Clean : engine::FcMissing::Nearest;
    site["fc_missing"] = std::string(engine::code(rule));
    return site;
}

void SitePage::commit()
{
    for (const auto& [key, field] : fields_)
        if (field->pending())
            field->finish();
}

void SitePage::watch_edits(EditStack& edits) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        NumEdit* field = fields_[i].second;
        // The index pairs each field with its own name; the key alone could not tell the three
        // magnitudes apart.
        edits.watch(field->line_edit(), names_[i], [field] { field->clear_mark(); });
    }
}

std::vector<NumEdit*> SitePage::marked_fields() const
{
    std::vector<NumEdit*> out;
    for (const auto& [key, field] : fields_)
        if (field->marked())
            out.push_back(field);
    return out;
}

void SitePage::mark_defaults()
{
    for (const auto& [key, field] : fields_)
        field->set_from_default(true);
    defaults_note_->show();
}

void SitePage::confirm_defaults()
{
    for (const auto& [key, field] : fields_)
        field->set_from_default(false);
    defaults_note_->hide();
}

std::vector<NumEdit*> SitePage::default_fields() const
{
    std::vector<NumEdit*> out;
    for (const auto& [key, field] : fields_)
        if (field->from_default())
            out.push_back(field);
    return out;
}

QStringList SitePage::default_names() const
{
    QStringList out;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].second->from_default())
            out.append(names_[i]);
    return out;
}

// For a borehole, set_shared must follow, because the snapshot and the marks are not renewed here.
// Until then, the new values would be compared with the old shown_ and look like edits.
void SitePage::set_values(const project::SiteValues& v)
{
    confirm_defaults(); // a loaded project's values are its own
    for (const auto& [key, field] : fields_)
        field->clear_mark();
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
    // Keeps the combo from emitting edited and running _update_marks while values are being loaded
    // rather than chosen by the user.
    const QSignalBlocker quiet(s_fc_missing);
    s_fc_missing->setCurrentIndex(v.fc_missing == engine::FcMissing::Clean ? 1 : 0);
}

// ---- a borehole's own values beside the shared ones --------------------

QWidget* SitePage::_cell(QWidget* field, std::string_view key, const QString& name)
{
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(field, 1);
    auto* badge = new QLabel;
    badge->setObjectName(QStringLiteral("SharedBadge"));
    // Hidden explicitly, or the badge would appear together with the page; _update_marks shows it
    // once set_shared has supplied a shared record.
    badge->hide();
    auto* clear = new QToolButton;
    clear->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    clear->setToolTip(ui::s(ui::CLEAR_OWN_TIP) + QStringLiteral(" – ") + name);
    clear->setAutoRaise(true);
    clear->hide();
    auto* share = new QToolButton;
    share->setText(ui::s(ui::SHARE_OWN));
    share->setAutoRaise(true);
    share->hide();
    row->addWidget(badge);
    row->addWidget(clear);
    row->addWidget(share);
    // The captured key is a view that does not own its characters. It stays valid because the
    // constructor passes string literals, and a key built at run time would dangle by the time of
    // the click.
    connect(clear, &QToolButton::clicked, this,
            [this, key, name] { emit clear_own_requested(utf8(key), name); });
    connect(share, &QToolButton::clicked, this,
            [this, key, name] { emit share_own_requested(utf8(key), name); });
    if (auto* number = qobject_cast<NumEdit*>(field))
        connect(number, &NumEdit::edited, this, &SitePage::_update_marks);
    else
        connect(s_fc_missing, &QComboBox::currentIndexChanged, this, &SitePage::_update_marks);
    marks_.push_back({key, field, badge, clear, share, name});
    return cell;
}

void SitePage::set_shared(const engine::ProjectDocument& shared, const std::vector<std::string>& own,
                          const std::map<std::string, QStringList>& keepers)
{
    keepers_ = keepers;
    // Only a null record turns the marks off. Another value that is not an object keeps them on
    // and counts as an empty shared record.
    shared_on_ = !shared.is_null();
    shared_ = shared.is_object() ? shared : engine::ProjectDocument::object();
    own_ = own;
    // Must be taken before _update_marks, which calls is_own and so compares with this snapshot.
    shown_ = values();
    own_note_->setVisible(shared_on_);
    _update_marks();
}

// An unedited member is own if it is in own_, even when its value equals the shared one. An edited
// member is judged by value: with a shared gwt of 2, changing an inherited 2 to 3 makes it own,
// and changing an own 3 to 2 makes it inherited. Since "mags" is compared as a list, editing one
// magnitude marks all three. The key must be one that values() writes.
bool SitePage::is_own(std::string_view key) const
{
    if (!shared_on_)
        return false;
    const std::string k(key);
    const engine::ProjectDocument now = values();
    if (now[k] != shown_[k])
        return !_equals_shared(now, k); // edited: own unless it says what the shared value says
    return std::find(own_.begin(), own_.end(), k) != own_.end();
}

bool SitePage::_equals_shared(const engine::ProjectDocument& now, const std::string& key) const
{
    // The shared value as a field reads it.
    engine::ProjectDocument doc = engine::ProjectDocument::object();
    // load_site expects a whole project, so the shared record is wrapped in one. Reading it by the
    // same route as a project's values makes it comparable with what the fields hold.
    doc["site"] = shared_;
    const project::SiteValues v = project::load_site(doc);
    engine::ProjectDocument read = engine::ProjectDocument::object();
    read["gwt"] = v.gwt;
    read["df"] = v.df;
    read["amax"] = v.amax;
    read["mags"] = {v.mags[0], v.mags[1], v.mags[2]};
    read["er"] = v.er;
    read["cb"] = v.cb;
    read["cs"] = v.cs;
    read["stickup"] = v.stickup;
    read["f"] = v.f;
    read["pa"] = v.pa;
    read["fc_missing"] = std::string(engine::code(v.fc_missing));
    // A member not copied above is reported as different, so any edit of it would count as own.
    return read.contains(key) && read[key] == now[key];
}

std::vector<std::string> SitePage::back_to_shared() const
{
    std::vector<std::string> keys;
    if (!shared_on_)
        return keys;
    const engine::ProjectDocument now = values();
    // Both conditions are needed: an untouched value that merely equals the shared one is not
    // listed, so an own value stays own until the user edits it.
    for (const auto& [key, value] : now.items())
        if (value != shown_[key] && _equals_shared(now, key))
            keys.push_back(key);
    return keys;
}

bool SitePage::is_inherited(std::string_view key) const { return shared_on_ && !is_own(key); }

QString SitePage::badge_text(std::string_view key) const
{
    for (const Mark& m : marks_)
        if (m.key == key)
            return m.badge->isVisibleTo(this) ? m.badge->text() : QString();
    return {};
}

QToolButton* SitePage::clear_button(std::string_view key) const
{
    for (const Mark& m : marks_)
        if (m.key == key)
            return m.clear;
    return nullptr;
}

QToolButton* SitePage::share_button(std::string_view key) const
{
    for (const Mark& m : marks_)
        if (m.key == key)
            return m.share;
    return nullptr;
}

// Merges the readings with raw_site: edited members take the field's value, untouched ones the raw
// value. If the raw gwt is 1.234 and the field reads 1.23, an untouched field leaves 1.234 in the
// result. Untouched members absent from raw_site are left out, so they are not recorded by
// accident. Without shared values, or when raw_site is not an object, the full readings are
// returned.
engine::ProjectDocument SitePage::unchanged_since_shown(const engine::ProjectDocument& raw_site) const
{
    engine::ProjectDocument site = values();
    if (!shared_on_ || !raw_site.is_object())
        return site;
    engine::ProjectDocument out = engine::ProjectDocument::object();
    for (const auto& [key, value] : site.items()) {
        if (value != shown_[key])
            out[key] = value; // edited here: the borehole's own
        else if (raw_site.contains(key))
            out[key] = raw_site[key]; // as the view gave it, no reading's rounding or padding
    }
    return out;
}

void SitePage::_update_marks()
{
    // The shared values as the fields would show them.
    engine::ProjectDocument doc = engine::ProjectDocument::object();
    doc["site"] = shared_;
    const project::SiteValues shared = project::load_site(doc);
    // Counts the "mags" cells met so far, which the constructor adds in order, so the first to
    // third take shared.mags[0] to shared.mags[2].
    int mag = 0;
    for (const Mark& m : marks_) {
        const bool own = is_own(m.key);
        const bool inherited = is_inherited(m.key);
        QString value;
        if (m.key == "fc_missing") {
            value = s_fc_missing->itemText(shared.fc_missing == engine::FcMissing::Clean ? 1 : 0);
        } else {
            const engine::SiteParam& p = engine::site_param(m.key);
            double x = 0.0;
            if (m.key == "mags")
                x = shared.mags[std::size_t(std::min(mag++, 2))];
            else if (m.key == "gwt") x = shared.gwt;
            else if (m.key == "df") x = shared.df;
            else if (m.key == "amax") x = shared.amax;
            else if (m.key == "er") x = shared.er;
            else if (m.key == "cb") x = shared.cb;
            else if (m.key == "cs") x = shared.cs;
            else if (m.key == "stickup") x = shared.stickup;
            else if (m.key == "f") x = shared.f;
            else if (m.key == "pa") x = shared.pa;
            value = ui::ltr(fixed_text(x, p.decimals));
        }
        m.badge->setText(own ? ui::shared_value(value) : ui::s(ui::INHERITED_BADGE));
        m.badge->setToolTip(own ? ui::s(ui::OWN_BADGE_TIP) : ui::s(ui::INHERITED_TIP));
        // Style sheet rules that select on a property are not re-evaluated when it changes, hence
        // the unpolish and polish. An unset property reads as false, so a badge that was never own
        // skips this work.
        if (m.badge->property("own").toBool() != own) {
            m.badge->setProperty("own", own);
            m.badge->style()->unpolish(m.badge);
            m.badge->style()->polish(m.badge);
        }
        m.badge->setVisible(shared_on_);
        // is_own is false whenever sharing is off, so a null shared record hides both buttons as
        // well as the badge.
        m.clear->setVisible(own);
        m.share->setVisible(own);
        if (own) {
            const auto kept = keepers_.find(std::string(m.key));
            m.share->setToolTip(ui::share_own_tip(m.name, kept == keepers_.end() ? QStringList() : kept->second));
        }
        // The inherited look goes on the line edit inside a NumEdit, but on the combo itself for
        // the fines choice.
        QWidget* shown = m.field;
        if (auto* number = qobject_cast<NumEdit*>(m.field))
            shown = number->line_edit();
        if (shown->property("inherited").toBool() != inherited) {
            shown->setProperty("inherited", inherited);
            shown->style()->unpolish(shown);
            shown->style()->polish(shown);
        }
    }
}

} // namespace app
