#pragma once

// String ids of the command line's report module (resources/lang/*.txt).
inline constexpr int IDS_CLI_REPORT_MODULE_MISSING = 41700;    // %1 the module's path
inline constexpr int IDS_CLI_REPORT_MODULE_NOT_LOADED = 41701; // %1 path, %2 reason
inline constexpr int IDS_CLI_REPORT_MODULE_VERSION = 41702;    // %1 its version, %2 the tool's
