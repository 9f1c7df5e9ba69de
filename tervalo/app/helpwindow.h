/**
 * \file helpwindow.h
 * \brief The user guide window: the Persian guide shipped in
 *   assets/guide/guide_fa.html, shown beside the main window.
 */
#pragma once

#include <QDialog>

#include <filesystem>

class QTextBrowser;

namespace app {

/// Where the guide is shipped.
std::filesystem::path guide_path();

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    /// The browser showing the guide (or the note that it is missing).
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

} // namespace app
