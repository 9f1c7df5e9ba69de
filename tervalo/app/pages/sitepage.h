/**
 * \file sitepage.h
 * \brief The site page: groundwater, foundation, acceleration, the three
 *   magnitudes and the SPT correction factors (`site`).
 *
 * For a borehole of a site the page shows the values the borehole is
 * analysed with (its view, engine::borehole_view) and marks where each
 * comes from: a value taken from the project's shared `site` is muted and
 * labelled so ("از مقادیر مشترک ساختگاه"); a value of the borehole's own
 * shows the shared value beside it, a button that gives it up
 * (clear_own_requested) and one that makes it the value of the whole site
 * (share_own_requested), its tooltip naming the other boreholes that keep
 * a value of their own. A value edited on the page becomes the borehole's
 * own at once, as engine::with_borehole then records it.
 */
#pragma once

#include "engine/document.h"
#include "app/project/loadrules.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

#include <array>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

class EditStack;
class NumEdit;

class SitePage : public QWidget {
    Q_OBJECT
public:
    explicit SitePage(QWidget* parent = nullptr);

    /// The `site` record: every field's clamped reading, `mags` as a list of
    /// three, and `fc_missing` as its code.
    engine::ProjectDocument values() const;
    /// Shows \p v (not clamped; the next reading clamps).
    void set_values(const project::SiteValues& v);

    /// The fields of the site member \p key, in order: three for `mags`,
    /// one for every other member of engine::SITE_PARAMS.
    std::vector<NumEdit*> fields(std::string_view key) const;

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
    /// Fines content where a layer has no sample (`fc_missing`): the entries
    /// in the order of engine::FcMissing, "nearest" then "clean".
    QComboBox* s_fc_missing;

    /// Finishes the edit of every field typed in since it was last set (see
    /// NumEdit::finish), so that what is read is what the fields show.
    void commit();
    /// Hands every field to \p edits, named as its messages name it.
    void watch_edits(EditStack& edits) const;
    /// The fields marked because their typed value was not kept.
    std::vector<NumEdit*> marked_fields() const;

    /// Shows every field as holding the program's default (a new project),
    /// with a note and a button that confirms them all; a field typed in
    /// is confirmed by itself.
    void mark_defaults();
    /// Confirms every default shown: the values stay, the marks go.
    void confirm_defaults();
    /// The fields still showing a default, in page order.
    std::vector<NumEdit*> default_fields() const;
    /// Their names, as messages name them.
    QStringList default_names() const;

    /**
     * Marks the values of a borehole of a site, after set_values: \p shared
     * is the project's shared `site` record, \p own the members the
     * borehole gives itself (project::own_site_keys). A value edited from
     * now on counts as own too. A null \p shared (a project of one
     * borehole) takes every mark away. \p keepers names, by member, the
     * other boreholes that give themselves that member.
     */
    void set_shared(const engine::ProjectDocument& shared, const std::vector<std::string>& own,
                    const std::map<std::string, QStringList>& keepers = {});
    /// Whether the site member \p key is marked as the borehole's own.
    bool is_own(std::string_view key) const;
    /// Whether the site member \p key is marked as taken from the shared values.
    bool is_inherited(std::string_view key) const;
    /// The text beside the fields of \p key (the shared value, or that it is shared).
    QString badge_text(std::string_view key) const;
    /// The button that gives up the borehole's own \p key (shown for an own value).
    QToolButton* clear_button(std::string_view key) const;
    /// The button that makes the borehole's own \p key the whole site's (shown for an own value).
    QToolButton* share_button(std::string_view key) const;
    /// The members whose values differ from those shown by set_values(),
    /// with the values shown then; the window puts those back into a
    /// borehole's view, so that only edited values become its own.
    engine::ProjectDocument unchanged_since_shown(const engine::ProjectDocument& raw_site) const;
    /// The members edited since set_shared() back to what the shared
    /// values say: the borehole takes the shared value again (an undo of
    /// an edit ends where it began, and a value typed as the shared one
    /// follows the shared one).
    std::vector<std::string> back_to_shared() const;

signals:
    void edited();
    /// The borehole's own value of \p key is to go (named \p name in the history).
    void clear_own_requested(const QString& key, const QString& name);
    /// The borehole's own value of \p key is to be the shared one (named \p name in the history).
    void share_own_requested(const QString& key, const QString& name);
    /// A field's typed value was clamped or replaced by its default; \p
    /// message names the field, the typed value and the value kept.
    void adjusted(const QString& message);

private:
    /// A field with the range, decimals and unit of the site member \p key.
    NumEdit* _spin(std::string_view key, const QString& name);

    /// \p field (a NumEdit or the fines combo) with its mark beside it.
    QWidget* _cell(QWidget* field, std::string_view key, const QString& name);
    void _update_marks();
    /// Whether \p now's member \p key is what the shared values give the fields.
    bool _equals_shared(const engine::ProjectDocument& now, const std::string& key) const;

    struct Mark {
        std::string_view key;
        QWidget* field;
        QLabel* badge;
        QToolButton* clear;
        QToolButton* share;
        QString name;
    };
    std::vector<Mark> marks_;
    bool shared_on_ = false;
    engine::ProjectDocument shared_;      ///< the shared values (set_shared)
    std::vector<std::string> own_;        ///< the borehole's own members
    std::map<std::string, QStringList> keepers_; ///< other boreholes' own members (set_shared)
    engine::ProjectDocument shown_;       ///< values() when set_shared ran

    std::vector<std::pair<std::string_view, NumEdit*>> fields_; ///< by member, in creation order
    std::vector<QString> names_; ///< each field's name, as fields_
    QWidget* defaults_note_ = nullptr; ///< shown while a field holds a default
    QLabel* own_note_ = nullptr;       ///< says what the marks mean, for a borehole of a site
};

} // namespace app
