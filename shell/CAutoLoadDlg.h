#pragma once

#include <QDialog>

class QCheckBox;

// The start-up question "Read configuration?" with its "Don't show this again"
// box. Yes accepts, No rejects; the box's state counts whichever ends it.
class CAutoLoadDlg : public QDialog {
  Q_OBJECT
public:
  CAutoLoadDlg(const QString &text, bool dontAsk, QWidget *parent = nullptr);

  bool DontAsk() const { return m_dontAsk; }

private:
  QCheckBox *m_dontAskBox = nullptr;
  bool m_dontAsk = false;
};
