#pragma once
// The toolkit's dialogs behind MsgBox, InputBox and the common dialogs.
#include <QStringList>
#include <string>

namespace lor {

// Installs them as the dialog provider (creating the application object
// when there is none yet).
void InstallQtDialogs();

// "desc|pattern|desc|pattern|" → file dialog name filters. Each filter ends
// in "(patterns)" for the dialog to match, while the dialog shows only the
// description as written (HideNameFilterDetails); "*.*" becomes "*" so that
// names without a dot are listed too.
QStringList QtNameFilters(const std::string& filter);

}  // namespace lor
