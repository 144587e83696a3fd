#pragma once

#include <QString>

namespace mobloc {

// The editor's folder for what it keeps between runs that is no setting: "$XDG_STATE_HOME/mobloc",
// or "~/.local/state/mobloc" when that variable is unset, empty or not an absolute path. Read
// from the environment at each call, so that a test that sets the variable gets its own; the
// folder is not made here. Empty when neither the variable nor HOME gives an absolute path.
QString StateFolder();

// Makes `folder` and the folders above it that are missing, each with mode 0700 (only the
// user reads what the editor keeps there). True when the folder is there afterwards.
bool MakePrivateFolder(const QString& folder);

// The file `name` in the subfolder `kind` of the state folder, made as MakePrivateFolder does
// when it is missing; "" when there is no state folder or the
// subfolder cannot be made.
QString StateFile(const QString& kind, const QString& name);

// A name for a file kept for the script at `path` that no other script's file takes: the script's
// file name (for the user to recognise it) and a digest of its absolute path, then `suffix`.
QString StateNameFor(const QString& path, const QString& suffix);

}  // namespace mobloc
