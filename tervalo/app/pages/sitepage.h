/**
 * \file sitepage.h
 * \brief The site page: groundwater, foundation, acceleration, the three
 *   magnitudes and the SPT correction factors (`site`).
 */
#pragma once

#include "engine/document.h"
#include "app/project/loadrules.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;

#include <array>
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

signals:
    void edited();
    /// A field's typed value was clamped or replaced by its default; \p
    /// message names the field, the typed value and the value kept.
    void adjusted(const QString& message);

private:
    /// A field with the range, decimals and unit of the site member \p key.
    NumEdit* _spin(std::string_view key, const QString& name);

    std::vector<std::pair<std::string_view, NumEdit*>> fields_; ///< by member, in creation order
    std::vector<QString> names_; ///< each field's name, as fields_
    QWidget* defaults_note_ = nullptr; ///< shown while a field holds a default
};

} // namespace app
