#pragma once

#include <QDialog>

// About: the program's icon, name and version.
class CAboutDlg : public QDialog {
  Q_OBJECT
public:
  // The program's version as the resource states it.
  static constexpr const char *kFileVersion = "1, 1, 0, 3";

  explicit CAboutDlg(QWidget *parent = nullptr);

  // "1, 1, 0, 3" -> "1.1.0": blanks removed, commas to points, build dropped.
  static QString ShortVersion(const QString &fileVersion);
};
