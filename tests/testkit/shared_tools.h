// Tools the tests use when they are kept beside the repository (../shared),
// such as the .docx schema validator. Tests that need one skip, saying so,
// when it is not there.
#pragma once

#include <QString>

namespace testkit {

/// The folder of those tools: the TERVALO_SHARED_DIR environment variable
/// when set and not empty, else ../shared next to the source tree. Pointing
/// the variable at a missing folder runs the tests as a clone with nothing
/// beside it sees them.
QString shared_dir();

/// The .docx schema validator under shared_dir() (it may not exist).
QString docx_validator();

}  // namespace testkit
