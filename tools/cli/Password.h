#pragma once

#include <QString>

class CCliArgs;

// Whether a command that changes the terminal (write, set-time) may go on:
// the installation has no password, or the right one was given, typed on a
// terminal without echo or read from --password-file. Never taken from an
// argument, which every user of the machine can see. Prints why not.
// `given`, when not null, gets the password that passed (empty when the
// installation has none), for a command that hands it on to its own runs.
bool CheckPassword(const CCliArgs &args, QString *given = nullptr);
