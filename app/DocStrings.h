#pragma once

#include <QString>

// The pieces of the document strings (string 128): what file dialogs filter
// by, the extension of a configuration file and the name of an unsaved one.
namespace DocStrings {
QString WindowTitle();  // "Tcx4x10"
QString UntitledName(); // "New"
QString FileFilter();   // "TR-4x10 configuration files (*.4x10)"
QString Extension();    // ".4x10"
QString FileTypeId();   // "Tcx4x10.Document"
QString FileTypeName(); // "Tcx4x10 Document"
} // namespace DocStrings
