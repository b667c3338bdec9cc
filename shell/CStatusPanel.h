#pragma once

#include "link/StatusTexts.h"

#include <QHash>
#include <QWidget>

class CDialogUnits;
class QLabel;

// The status info panel: port and baud rate in use and what the last Status
// command found. It lays out its fields, draws its frame and answers tooltips;
// start-up, Communication and Status fill it.
class CStatusPanel : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTooltipLimit = 79;

  explicit CStatusPanel(QWidget *parent = nullptr);

  // `whole` is the port's full name where `text` shows it shortened (a
  // network port); the tooltip then names it.
  void SetPortText(const QString &text, const QString &whole = {});
  void SetBaudText(const QString &text);
  // The outcome of a Status: the check time always, the fields, icon and
  // result only when the link opened.
  void ShowStatus(const SStatusReport &report);
  // Port, baud and every value field empty.
  void ClearFields();

  // The text of a field by its id (1002, 1003, ...).
  QString FieldText(int id) const;
  QLabel *Field(int id) const { return m_fields.value(id); }
  // The tooltip of a field by its id: the part of its string after the first
  // line break, the icon's filled with the last check; cut to 79 characters.
  QString ToolTipText(int id) const;
  QString LastCheckTime() const { return m_lastCheckTime; }
  QString LastCheckResult() const { return m_lastCheckResult; }
  enum class EIcon { Neutral, Ok, Error };
  EIcon Icon() const { return m_icon; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  // `place` in dialog units of the panel's font, measured once by the caller.
  QLabel *AddField(const CDialogUnits &units, int id, QLabel *label, QRect place);
  void SetIcon(EIcon icon);
  void UpdateTips();
  // One field's tip: its text decides whether the whole text joins the tip.
  void UpdateTip(int id);

  QHash<int, QLabel *> m_fields;
  QString m_lastCheckTime;
  QString m_lastCheckResult;
  QString m_portWhole;
  EIcon m_icon = EIcon::Neutral;
  QSize m_formSize;
};
