/*
 * Puts the script folder in place of PATH for the object's lifetime and fills it with owner-only
 * executables.
 */
#include "fake_programs.h"

#include <QFile>
#include <QtGlobal>

namespace testkit {

FakePrograms::FakePrograms(bool on_path)
    : on_path_(on_path)
{
    if (!on_path_)
        return;
    // qgetenv returns an empty array for an unset PATH as well as an empty one, so this flag tells
    // them apart.
    had_path_ = qEnvironmentVariableIsSet("PATH");
    saved_path_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir_.path()));
}

FakePrograms::~FakePrograms()
{
    if (!on_path_)
        return;
    if (had_path_)
        qputenv("PATH", saved_path_);
    else
        qunsetenv("PATH");
}

bool FakePrograms::add(const QString& name, const QByteArray& body)
{
    QFile script(dir_.filePath(name));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    // The script would otherwise inherit the folder-only PATH and not find cp or sleep.
    const QByteArray text = body.startsWith("#!") ? body : "#!/bin/sh\nPATH=/usr/bin:/bin\n" + body;
    if (script.write(text) != text.size())
        return false;
    script.close();
    return script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace testkit
