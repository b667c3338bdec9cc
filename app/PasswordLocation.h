#pragma once

#include <QString>

// Where the program password lives. The data file in the program folder
// belongs to the installation and must always be sound; a password set in it
// holds for everyone who runs that installation. Where it holds no password
// and its folder is not the user's to write (an installed package), each user
// keeps a password of their own in their data folder, which then takes
// precedence. A per-user file never overrides a password of the installation.
struct SPasswordFiles {
  QString installation; // program folder + "Tcx4611.dat"
  QString user;         // the user's data folder + "Tcx4611.dat"
  bool installationWritable = false;
};

struct SPasswordInEffect {
  bool ok = false; // false: a file is missing or damaged ("Bad installation")
  quint32 hash = 0;
  quint32 installationHash = 0;
  QString file; // the file the hash came from
};

// The user's own data file, in the user's data folder of this program.
QString UserPasswordFile();
// Whether a file can be created in `folder`: tried, because permission bits
// do not tell for every file system and user.
bool FolderIsWritable(const QString &folder);

SPasswordInEffect ReadPasswordInEffect(const SPasswordFiles &files);
// The file a new password is written to: the installation's where it can be
// written or where it already holds a password (which only its owner may
// replace), else the user's own.
QString NewPasswordFile(const SPasswordFiles &files, const SPasswordInEffect &inEffect);
