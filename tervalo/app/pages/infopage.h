/**
 * \file infopage.h
 * \brief The particulars page: the nine report particulars (`info`).
 */
#pragma once

#include "engine/document.h"

#include <QWidget>

#include <map>
#include <string>

class QLineEdit;

namespace app {

class EditStack;

class InfoPage : public QWidget {
    Q_OBJECT
public:
    explicit InfoPage(QWidget* parent = nullptr);

    /// The `info` record: each field's text exactly as typed.
    engine::ProjectDocument values() const;
    /// Fills the fields from \p doc's `info` with the load rules.
    void set_values(const engine::ProjectDocument& doc);

    /// Hands every field to \p edits, named by its label.
    void watch_edits(EditStack& edits) const;

    /// One line edit per `info` key.
    std::map<std::string, QLineEdit*> info;

signals:
    void edited();
};

} // namespace app
