#pragma once

#include "app/AppUi.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// Answers the message boxes and dialogs of start-up in place of a user: each
// modal dialog takes the next scripted answer, each message is recorded.
class CUiScript {
public:
  using Answer = std::function<int(QDialog &)>;
  struct SMessage {
    QMessageBox::Icon icon;
    QString text;
  };

  CUiScript();
  ~CUiScript();

  void Then(Answer answer) { m_answers.append(std::move(answer)); }

  QList<SMessage> messages;
  QStringList dialogs; // class names, in the order shown
  int unexpected = 0;  // dialogs shown with no answer left (they were cancelled)
  int Pending() const { return int(m_answers.size()); }

  static Answer Accept();
  static Answer Reject();
  // Types `text` into the child line edit called `id`, then presses OK.
  static Answer Type(const QString &id, const QString &text);
  static Answer Type(const QString &id, const QString &text, const QString &id2,
                     const QString &text2);

private:
  QList<Answer> m_answers;
};

// A program folder of its own: the password data file with `hash` and, on
// request, copies of language libraries.
class CProgramDir {
public:
  explicit CProgramDir(quint32 hash = 0);
  QString Path() const { return m_dir.path() + u'/'; }
  QString DataFile() const { return m_dir.filePath(QStringLiteral("Tcx4611.dat")); }
  // Copies `source` into the folder as `name`; false when that fails.
  bool AddFile(const QString &source, const QString &name);

  // Where the build puts the editor and its English library, and the test
  // libraries.
  static QString BinDir();
  static QString EnglishLibrary();
  static QString TestLibrary(const QString &name);

private:
  QTemporaryDir m_dir;
};
