#include "AppFixtures.h"

#include "app/CRLang.h"
#include "document/CPasswordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

CUiScript::CUiScript() {
  AppUi().message = [this](QWidget *, QMessageBox::Icon icon, const QString &text) {
    messages.append({icon, text});
  };
  AppUi().exec = [this](QDialog &dialog) {
    dialogs << QString::fromLatin1(dialog.metaObject()->className());
    if (m_answers.isEmpty()) {
      ++unexpected;
      return int(QDialog::Rejected);
    }
    return m_answers.takeFirst()(dialog);
  };
}

CUiScript::~CUiScript() { ResetAppUi(); }

CUiScript::Answer CUiScript::Accept() {
  return [](QDialog &dialog) {
    dialog.accept();
    return dialog.result();
  };
}

CUiScript::Answer CUiScript::Reject() {
  return [](QDialog &dialog) {
    dialog.reject();
    return dialog.result();
  };
}

CUiScript::Answer CUiScript::Type(const QString &id, const QString &text) {
  return [=](QDialog &dialog) {
    if (auto *edit = dialog.findChild<QLineEdit *>(id))
      edit->setText(text);
    dialog.accept();
    return dialog.result();
  };
}

CUiScript::Answer CUiScript::Type(const QString &id, const QString &text, const QString &id2,
                                  const QString &text2) {
  return [=](QDialog &dialog) {
    if (auto *edit = dialog.findChild<QLineEdit *>(id2))
      edit->setText(text2);
    return Type(id, text)(dialog);
  };
}

CProgramDir::CProgramDir(quint32 hash) { CPasswordFile::Write(DataFile(), hash); }

bool CProgramDir::AddFile(const QString &source, const QString &name) {
  return QFile::copy(source, m_dir.filePath(name));
}

QString CProgramDir::BinDir() {
  const QString dir = qEnvironmentVariable("TCX_BIN_DIR");
  return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

QString CProgramDir::EnglishLibrary() {
  return QDir(BinDir()).filePath(
      CRLang::LibraryPattern().replace(u'*', QLatin1StringView("english")));
}

QString CProgramDir::TestLibrary(const QString &name) {
  return QDir(BinDir()).filePath(QStringLiteral("../testlibs/") +
                                 CRLang::LibraryPattern().replace(u'*', name));
}
