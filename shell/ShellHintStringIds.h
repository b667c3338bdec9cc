#pragma once

// String ids of the shell's hints and confirmations (resources/lang/*.txt).
inline constexpr int IDS_NO_PORT_TYPE_ONE = 41708;    // no port found, a device name can be typed
inline constexpr int IDS_NO_PORT_PLACEHOLDER = 41709; // the same, short, in the empty port box
inline constexpr int IDS_NO_PORT_CONNECT = 41710;     // no port found where none can be typed
inline constexpr int IDS_REPORT_EXPORTED = 41714;     // status bar, %1 the file's name
