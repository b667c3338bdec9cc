#pragma once

#include <QDialog>

class CRLang;
class QCheckBox;
class QListWidget;

// "Language selection": chooses the language of the next start from the
// libraries found at start-up, and whether a start without one warns.
class CLangDialog : public QDialog {
  Q_OBJECT
public:
  CLangDialog(const CRLang &languages, bool warning, QWidget *parent = nullptr);

  // After OK: the state of "Show warning if no languages found", and whether
  // the chosen language differs from the one stored before.
  bool Warning() const;
  bool Changed() const { return m_changed; }

  void accept() override;

private:
  QListWidget *m_list = nullptr;
  QCheckBox *m_warning = nullptr;
  QString m_stored;
  bool m_changed = false;
};

// The whole "Language..." command: the dialog, then the new warning choice in
// `warning` and the restart message when the language changed.
void RunLanguageDialog(QWidget *parent, const CRLang &languages, bool &warning);
