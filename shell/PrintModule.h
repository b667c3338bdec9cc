#pragma once

#include "print/PrintModuleApi.h"

#include <QString>

// The print module (print/) as Print... finds it: by its fixed name in the
// program folder, loaded on first use and kept loaded for the rest of the run,
// since the dialogs it makes and the print plugins Qt loads run its code.

struct SPrintModule {
  TcxMakePreviewFn makePreview = nullptr;
  QString error = {}; // the user's message when makePreview is null
};

// Loads the module from `folder`; the preview maker, or the message that
// names the file and the reason.
SPrintModule LoadPrintModule(const QString &folder);

// The folder Print... loads the module from: the program folder, the
// executable's own as the application finds it. Tests point it elsewhere;
// an empty folder puts the program folder back.
QString PrintModuleFolder();
void SetPrintModuleFolder(const QString &folder);
