// Fake programs (a LibreOffice that copies its document, one that hangs...)
// in a temporary folder of their own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testkit {

/// A temporary folder of shell scripts standing in for real programs. With
/// on_path, the folder is the whole search path (PATH) of this process while
/// the object lives, and the PATH before it comes back when the object is
/// destroyed, also when a check fails and leaves the test function early.
/// Without, a test hands folder() to the processes it starts itself.
class FakePrograms {
public:
    explicit FakePrograms(bool on_path = true);
    ~FakePrograms();
    FakePrograms(const FakePrograms&) = delete;
    FakePrograms& operator=(const FakePrograms&) = delete;

    /// Writes the executable script `name`: `body` run by /bin/sh with the
    /// system's PATH (/usr/bin:/bin), or `body` as it stands when it begins
    /// with its own "#!" line. False when the file cannot be written.
    bool add(const QString& name, const QByteArray& body);

    QString folder() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    bool isValid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
    bool on_path_;
    QByteArray saved_path_;
    bool had_path_ = false;
};

}  // namespace testkit
