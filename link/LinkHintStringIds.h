#pragma once

// String ids of the second lines of the link's messages (the cause and what
// to do) and of its confirmations (resources/lang/*.txt).
inline constexpr int IDS_HINT_NO_ANSWER = 41703;
inline constexpr int IDS_HINT_UNDECODED = 41704;
inline constexpr int IDS_HINT_BUSY = 41705;
inline constexpr int IDS_HINT_REFUSED = 41706;
inline constexpr int IDS_HINT_PORT_FAILED = 41707;
inline constexpr int IDS_DIRECT_COMMAND_SENT = 41713; // status bar, %1 row, %2 port
